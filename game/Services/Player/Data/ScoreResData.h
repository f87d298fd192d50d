#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// A run result as the end-of-run panel builds it and as the login and get-user replies carry it.
class ScoreResData : public ScoreData {
public:
    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const ScoreResData&) const = default;
};

}  // namespace TulverminkRemaster::Services::Data
