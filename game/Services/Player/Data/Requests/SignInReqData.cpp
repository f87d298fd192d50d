/*
 * Extends the common sign-in record with email and then password, the same keys and order that
 * LoginReqData uses.
 */
#include "Services/Player/Data/Requests/SignInReqData.h"

namespace TulverminkRemaster::Services::Data {

void SignInReqData::WriteJson(RecordWriter& out) const {
    SignInAbstractReqData::WriteJson(out);
    out.String("email", _email);
    out.String("password", _password);
}

void SignInReqData::ReadJson(RecordReader& in) {
    SignInAbstractReqData::ReadJson(in);
    in.String("email", _email);
    in.String("password", _password);
}

}  // namespace TulverminkRemaster::Services::Data
