/*
 * Both directions do nothing, so a written record keeps whatever its object already held.
 */
#include "Services/Player/Data/Responses/AuthResData.h"

namespace TulverminkRemaster::Services::Data {

void AuthResData::WriteJson(RecordWriter&) const {}

void AuthResData::ReadJson(RecordReader&) {}

}  // namespace TulverminkRemaster::Services::Data
