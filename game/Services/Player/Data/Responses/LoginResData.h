#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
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

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("token", self._token);
        fields.Int("version", self._version);
        fields.String("username", self._username);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
        fields.Record("weeklyHighScoreRes", self._weeklyHighScoreRes);
        fields.Record("allTimeHighScoreRes", self._allTimeHighScoreRes);
        fields.Int("coin", self._coin);
        fields.Int("gem", self._gem);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
        fields.ItemIDs("purchasedNonConsumableItems", self._purchasedNonConsumableItems);
        fields.ItemID("selectedMap", self._selectedMap);
    }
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
