/*
 * Extends the score record with a token, which comes last here because the base supplies the score
 * members first.
 */
#include "Services/Player/Data/Requests/SetHighScoreReqData.h"

namespace TulverminkRemaster::Services::Data {

void SetHighScoreReqData::WriteJson(RecordWriter& out) const {
    ScoreData::WriteJson(out);
    out.String("token", _token);
}

void SetHighScoreReqData::ReadJson(RecordReader& in) {
    ScoreData::ReadJson(in);
    in.String("token", _token);
}

}  // namespace TulverminkRemaster::Services::Data
