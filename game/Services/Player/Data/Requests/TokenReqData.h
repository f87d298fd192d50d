#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

// A request that only names the player; the base of every single-field update, whose token goes first.
class TokenReqData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("token", self._token);
    }
    bool operator==(const TokenReqData&) const = default;

private:
    std::string _token;
};

}  // namespace TulverminkRemaster::Services::Data
