#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Responses/GetUserResData.h"
#include "Services/Player/Data/Responses/LoginSignInErrorResData.h"
#include "Services/Player/Data/ScoreResData.h"

namespace TulverminkRemaster::Services::Data {

// A login reply: the token, then the backend copy of the record, which is only reached through
// ToGetUserResData. ErrorComm is the client's own: absent on success, never written or read.
class LoginResData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }

    const std::optional<LoginSignInErrorResData>& ErrorComm() const { return _errorComm; }
    void SetErrorComm(std::optional<LoginSignInErrorResData> value) { _errorComm = std::move(value); }

    // Everything of the reply but the token, which it never reads.
    GetUserResData ToGetUserResData() const;

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const LoginResData&) const = default;

private:
    std::string _token;
    int _version = 0;
    std::string _username;
    std::string _name;
    std::string _surname;
    ScoreResData _weeklyHighScoreRes;
    ScoreResData _allTimeHighScoreRes;
    int _coin = 0;
    int _gem = 0;
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
    std::optional<std::vector<NonConsumableItemID>> _purchasedNonConsumableItems;
    NonConsumableItemID _selectedMap = NonConsumableItemID::NotDefined;
    std::optional<LoginSignInErrorResData> _errorComm;
};

}  // namespace TulverminkRemaster::Services::Data
