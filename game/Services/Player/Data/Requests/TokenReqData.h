#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"

namespace TulverminkRemaster::Services::Data {

// A request that only names the player; the base of every single-field update, whose token goes first.
class TokenReqData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const TokenReqData&) const = default;

private:
    std::string _token;
};

}  // namespace TulverminkRemaster::Services::Data
