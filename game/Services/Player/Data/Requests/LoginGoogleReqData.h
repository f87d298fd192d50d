/*
 * Carries the Google Play ID of a login request and hands it to a visitor under the key
 * googlePlayID.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"

namespace TulverminkRemaster::Services::Data {

class LoginGoogleReqData {
public:
    const std::string& GooglePlayID() const { return _googlePlayID; }
    void SetGooglePlayID(std::string value) { _googlePlayID = std::move(value); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("googlePlayID", self._googlePlayID);
    }
    bool operator==(const LoginGoogleReqData&) const = default;

private:
    // Empty until set; VisitFields passes it on even then.
    std::string _googlePlayID;
};

}  // namespace TulverminkRemaster::Services::Data
