/*
 * Maps the request to and from a record whose single member is the string appleID, without a
 * token.
 */
#include "Services/Player/Data/Requests/LoginAppleReqData.h"

namespace TulverminkRemaster::Services::Data {

void LoginAppleReqData::WriteJson(RecordWriter& out) const { out.String("appleID", _appleID); }

void LoginAppleReqData::ReadJson(RecordReader& in) { in.String("appleID", _appleID); }

}  // namespace TulverminkRemaster::Services::Data
