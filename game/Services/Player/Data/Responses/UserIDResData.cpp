/*
 * Moves the user id to and from the "id" field as plain text.
 */
#include "Services/Player/Data/Responses/UserIDResData.h"

namespace TulverminkRemaster::Services::Data {

void UserIDResData::WriteJson(RecordWriter& out) const { out.String("id", _id); }

void UserIDResData::ReadJson(RecordReader& in) { in.String("id", _id); }

}  // namespace TulverminkRemaster::Services::Data
