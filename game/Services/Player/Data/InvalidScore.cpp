/*
 * Maps the score list to and from one JSON array, whose name must match in both directions.
 */
#include "Services/Player/Data/InvalidScore.h"

namespace TulverminkRemaster::Core {

void InvalidScore::WriteJson(Services::Data::RecordWriter& out) const { out.Records("invalidScores", _invalidScores); }

void InvalidScore::ReadJson(Services::Data::RecordReader& in) { in.Records("invalidScores", _invalidScores); }

}  // namespace TulverminkRemaster::Core
