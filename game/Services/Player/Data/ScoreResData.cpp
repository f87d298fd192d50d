/*
 * Forwards to ScoreData, so both types share the same JSON fields.
 */
#include "Services/Player/Data/ScoreResData.h"

namespace TulverminkRemaster::Services::Data {

void ScoreResData::WriteJson(RecordWriter& out) const { ScoreData::WriteJson(out); }

void ScoreResData::ReadJson(RecordReader& in) { ScoreData::ReadJson(in); }

}  // namespace TulverminkRemaster::Services::Data
