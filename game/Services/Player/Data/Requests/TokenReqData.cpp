/*
 * Handles the token member alone; derived requests call these methods before adding their own
 * members.
 */
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

void TokenReqData::WriteJson(RecordWriter& out) const { out.String("token", _token); }

void TokenReqData::ReadJson(RecordReader& in) { in.String("token", _token); }

}  // namespace TulverminkRemaster::Services::Data
