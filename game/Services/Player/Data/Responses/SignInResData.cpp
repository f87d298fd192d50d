/*
 * Moves the sign-up token to and from the "token" field, the one member that travels.
 */
#include "Services/Player/Data/Responses/SignInResData.h"

namespace TulverminkRemaster::Services::Data {

void SignInResData::WriteJson(RecordWriter& out) const { out.String("token", _token); }

void SignInResData::ReadJson(RecordReader& in) { in.String("token", _token); }

}  // namespace TulverminkRemaster::Services::Data
