/*
 * Maps the request to and from a record whose single member is the string googlePlayID, without a
 * token.
 */
#include "Services/Player/Data/Requests/LoginGoogleReqData.h"

namespace TulverminkRemaster::Services::Data {

void LoginGoogleReqData::WriteJson(RecordWriter& out) const { out.String("googlePlayID", _googlePlayID); }

void LoginGoogleReqData::ReadJson(RecordReader& in) { in.String("googlePlayID", _googlePlayID); }

}  // namespace TulverminkRemaster::Services::Data
