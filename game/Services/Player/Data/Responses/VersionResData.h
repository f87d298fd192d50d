/*
 * Carries a single version number, which callers can set directly or fill from JSON.
 */
#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

class VersionResData {
public:
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const VersionResData&) const = default;

private:
    // An object that was never filled reports version 0.
    int _version = 0;
};

}  // namespace TulverminkRemaster::Services::Data
