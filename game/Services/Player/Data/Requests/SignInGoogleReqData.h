/*
 * Adds a Google Play ID to the shared sign-up record.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/SignInAbstractReqData.h"

namespace TulverminkRemaster::Services::Data {

class SignInGoogleReqData : public SignInAbstractReqData {
public:
    const std::string& GooglePlayID() const { return _googlePlayID; }
    void SetGooglePlayID(std::string value) { _googlePlayID = std::move(value); }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Visits the shared members, username through selectedMap, ahead of googlePlayID. A member
        // added to the base list reaches this request through this call.
        SignInAbstractReqData::VisitFields(self, fields);
        fields.String("googlePlayID", self._googlePlayID);
    }
    // Covers the base members too, so the same ID with a different username is unequal.
    bool operator==(const SignInGoogleReqData&) const = default;

private:
    std::string _googlePlayID;
};

}  // namespace TulverminkRemaster::Services::Data
