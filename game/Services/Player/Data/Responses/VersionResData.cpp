/*
 * Moves the version number to and from the "version" field as an int.
 */
#include "Services/Player/Data/Responses/VersionResData.h"

namespace TulverminkRemaster::Services::Data {

void VersionResData::WriteJson(RecordWriter& out) const { out.Int("version", _version); }

void VersionResData::ReadJson(RecordReader& in) { in.Int("version", _version); }

}  // namespace TulverminkRemaster::Services::Data
