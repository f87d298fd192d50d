#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// A new best run: the five score members first, then the token.
class SetHighScoreReqData : public ScoreData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        ScoreData::VisitFields(self, fields);
        fields.String("token", self._token);
    }
    bool operator==(const SetHighScoreReqData&) const = default;

private:
    std::string _token;
};

}  // namespace TulverminkRemaster::Services::Data
