/*
 * Carries the Apple ID of a login request and hands it to a visitor under the key appleID.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

class LoginAppleReqData {
public:
    const std::string& AppleID() const { return _appleID; }
    void SetAppleID(std::string value) { _appleID = std::move(value); }

    // Self deduces as const or non-const, so this one list serves both a visitor that reads the
    // member and one that fills it.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("appleID", self._appleID);
    }
    bool operator==(const LoginAppleReqData&) const = default;

private:
    std::string _appleID;
};

}  // namespace TulverminkRemaster::Services::Data
