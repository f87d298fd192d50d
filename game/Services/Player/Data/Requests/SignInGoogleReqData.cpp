/*
 * Extends the common sign-in record with googlePlayID as its last member, both when writing and
 * when reading it back.
 */
#include "Services/Player/Data/Requests/SignInGoogleReqData.h"

namespace TulverminkRemaster::Services::Data {

void SignInGoogleReqData::WriteJson(RecordWriter& out) const {
    SignInAbstractReqData::WriteJson(out);
    out.String("googlePlayID", _googlePlayID);
}

void SignInGoogleReqData::ReadJson(RecordReader& in) {
    SignInAbstractReqData::ReadJson(in);
    in.String("googlePlayID", _googlePlayID);
}

}  // namespace TulverminkRemaster::Services::Data
