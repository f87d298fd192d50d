/*
 * Adds a name and a surname to the token request, each held as its own string.
 */
#pragma once
#include <string>
#include <utility>

#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SetNameAndSurnameReq : public TokenReqData {
public:
    // Returns a reference into this object: it is valid while the request lives, and a later
    // SetName changes what it shows.
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Surname() const { return _surname; }
    void SetSurname(std::string value) { _surname = std::move(value); }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SetNameAndSurnameReq&) const = default;

private:
    std::string _name;
    std::string _surname;
};

}  // namespace TulverminkRemaster::Services::Data
