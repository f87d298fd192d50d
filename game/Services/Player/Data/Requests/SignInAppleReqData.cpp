/*
 * Extends the common sign-in record with appleID as its last member, both when writing and when
 * reading it back.
 */
#include "Services/Player/Data/Requests/SignInAppleReqData.h"

namespace TulverminkRemaster::Services::Data {

void SignInAppleReqData::WriteJson(RecordWriter& out) const {
    SignInAbstractReqData::WriteJson(out);
    out.String("appleID", _appleID);
}

void SignInAppleReqData::ReadJson(RecordReader& in) {
    SignInAbstractReqData::ReadJson(in);
    in.String("appleID", _appleID);
}

}  // namespace TulverminkRemaster::Services::Data
