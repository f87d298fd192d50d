/*
 * Moves a run's result to and from named record fields, with the same keys in both directions.
 */
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

void ScoreData::WriteJson(RecordWriter& out) const {
    out.Int("score", _score);
    // Ticks need 64 bits, so the date goes through Long while the counts go through Int.
    out.Long("date", _date);
    out.Int("collectedCoins", _collectedCoins);
    out.Int("collectedGems", _collectedGems);
    out.Int("movements", _movements);
}

void ScoreData::ReadJson(RecordReader& in) {
    in.Int("score", _score);
    in.Long("date", _date);
    in.Int("collectedCoins", _collectedCoins);
    in.Int("collectedGems", _collectedGems);
    in.Int("movements", _movements);
}

}  // namespace TulverminkRemaster::Services::Data
