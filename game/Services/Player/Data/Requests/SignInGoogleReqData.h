/*
 * Adds a Google Play identifier to the common sign-in data, giving one flat record.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/SignInAbstractReqData.h"

namespace TulverminkRemaster::Services::Data {

class SignInGoogleReqData : public SignInAbstractReqData {
public:
    const std::string& GooglePlayID() const { return _googlePlayID; }
    void SetGooglePlayID(std::string value) { _googlePlayID = std::move(value); }

    // Must keep calling the base version, since this one hides it and would otherwise drop the
    // player data from the record.
    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SignInGoogleReqData&) const = default;

private:
    std::string _googlePlayID;
};

}  // namespace TulverminkRemaster::Services::Data
