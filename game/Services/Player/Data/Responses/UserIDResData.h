/*
 * Carries a user id as text; with no setter, the id comes in through ReadJson.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

// The player's user id.
class UserIDResData {
public:
    const std::string& ID() const { return _id; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const UserIDResData&) const = default;

private:
    // Empty until a reply has been read.
    std::string _id;
};

}  // namespace TulverminkRemaster::Services::Data
