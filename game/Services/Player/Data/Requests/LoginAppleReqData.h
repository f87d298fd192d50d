/*
 * Carries one Apple identifier, and no token, to and from its JSON record.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

class LoginAppleReqData {
public:
    const std::string& AppleID() const { return _appleID; }
    // Takes the string by value and moves it in, so a temporary is not copied.
    void SetAppleID(std::string value) { _appleID = std::move(value); }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const LoginAppleReqData&) const = default;

private:
    std::string _appleID;
};

}  // namespace TulverminkRemaster::Services::Data
