/*
 * Gives an empty reply the same read and write methods as other records.
 */
#pragma once

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

// A reply with no members.
class AuthResData {
public:
    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    // With no members to compare, two replies are equal.
    bool operator==(const AuthResData&) const = default;
};

}  // namespace TulverminkRemaster::Services::Data
