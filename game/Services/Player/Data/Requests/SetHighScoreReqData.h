#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// A new best run: the five score members first, then the token.
class SetHighScoreReqData : public ScoreData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SetHighScoreReqData&) const = default;

private:
    std::string _token;
};

}  // namespace TulverminkRemaster::Services::Data
