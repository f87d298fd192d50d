/*
 * Collects the username and the local player record that sign-up requests have in common. The
 * setters fill the members, and a derived request's VisitFields calls the one here before adding
 * its own identifier, as SignInGoogleReqData does. Unlike SetUserReqData, it has no token and does
 * include the selected map.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// What every sign-up sends of the local record; never sent on its own.
class SignInAbstractReqData {
public:
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }
    const ScoreData& WeeklyHighScoreRes() const { return _weeklyHighScore; }
    void SetWeeklyHighScoreRes(ScoreData value) { _weeklyHighScore = std::move(value); }
    const ScoreData& AllTimeHighScoreRes() const { return _allTimeHighScore; }
    void SetAllTimeHighScoreRes(ScoreData value) { _allTimeHighScore = std::move(value); }
    int Coin() const { return _coin; }
    void SetCoin(int value) { _coin = value; }
    int Gem() const { return _gem; }
    void SetGem(int value) { _gem = value; }
    NonConsumableItemID SelectedCharacterID() const { return _selectedCharacter; }
    void SetSelectedCharacterID(NonConsumableItemID value) { _selectedCharacter = value; }
    const std::vector<NonConsumableItemID>& PurchasedNonConsumableItems() const { return _purchasedNonConsumableItems; }
    // Takes the list by value and moves it in: a caller passing a temporary pays for no element
    // copy, while a named vector is copied once and left intact.
    void SetPurchasedNonConsumableItems(std::vector<NonConsumableItemID> value) {
        _purchasedNonConsumableItems = std::move(value);
    }
    NonConsumableItemID SelectedMapID() const { return _selectedMap; }
    void SetSelectedMapID(NonConsumableItemID value) { _selectedMap = value; }

    // Self is the derived type when a derived request calls this, yet the private members stay
    // reachable because the code belongs to this class. A derived class must not reuse these
    // member names, or its own would be picked instead.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("username", self._username);
        fields.Int("version", self._version);
        // The quoted key is independent of the C++ names: the accessor says WeeklyHighScoreRes,
        // the key does not. Renaming a method leaves the keys alone, and changing a key changes
        // what the visitor sees.
        fields.Record("weeklyHighScore", self._weeklyHighScore);
        fields.Record("allTimeHighScore", self._allTimeHighScore);
        fields.Int("coin", self._coin);
        fields.Int("gem", self._gem);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
        fields.ItemIDs("purchasedNonConsumableItems", self._purchasedNonConsumableItems);
        fields.ItemID("selectedMap", self._selectedMap);
    }
    bool operator==(const SignInAbstractReqData&) const = default;

private:
    std::string _username;
    int _version = 0;
    ScoreData _weeklyHighScore;
    ScoreData _allTimeHighScore;
    int _coin = 0;
    int _gem = 0;
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
    std::vector<NonConsumableItemID> _purchasedNonConsumableItems;
    // As with the character, NotDefined stands for "not set" and is still visited.
    NonConsumableItemID _selectedMap = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
