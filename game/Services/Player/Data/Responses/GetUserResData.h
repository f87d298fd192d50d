/*
 * Holds the player record as received from the backend and offers it for reading. It is filled
 * through VisitFields or through the setters, and LoginResData embeds one and visits its members
 * beside the login token. Numbers, strings and selections start from plain defaults that do not
 * show whether a value was given; the owned list does show it.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreResData.h"

namespace TulverminkRemaster::Services::Data {

// The backend's copy of the player record. The owned list stays absent when the reply has none,
// so that whoever applies the copy can tell "owns nothing" from "did not say".
class GetUserResData {
public:
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Surname() const { return _surname; }
    void SetSurname(std::string value) { _surname = std::move(value); }
    const ScoreResData& WeeklyHighScoreRes() const { return _weeklyHighScoreRes; }
    void SetWeeklyHighScoreRes(ScoreResData value) { _weeklyHighScoreRes = std::move(value); }
    const ScoreResData& AllTimeHighScoreRes() const { return _allTimeHighScoreRes; }
    void SetAllTimeHighScoreRes(ScoreResData value) { _allTimeHighScoreRes = std::move(value); }
    int Coin() const { return _coin; }
    void SetCoin(int value) { _coin = value; }
    int Gem() const { return _gem; }
    void SetGem(int value) { _gem = value; }
    NonConsumableItemID SelectedCharacter() const { return _selectedCharacter; }
    void SetSelectedCharacter(NonConsumableItemID value) { _selectedCharacter = value; }
    // Check that the optional has a value before dereferencing it, since reading an absent one is
    // undefined behaviour. Falling back to an empty vector would merge the two cases the class
    // keeps apart.
    const std::optional<std::vector<NonConsumableItemID>>& PurchasedNonConsumableItems() const {
        return _purchasedNonConsumableItems;
    }
    // Passing std::nullopt makes the list absent again, while passing an empty vector stores a
    // list that is present and empty.
    void SetPurchasedNonConsumableItems(std::optional<std::vector<NonConsumableItemID>> value) {
        _purchasedNonConsumableItems = std::move(value);
    }
    NonConsumableItemID SelectedMap() const { return _selectedMap; }
    void SetSelectedMap(NonConsumableItemID value) { _selectedMap = value; }

    // LoginResData runs this list on its embedded copy right after its own token, at the same
    // level, so a member added here must not use the key token.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Int("version", self._version);
        fields.String("username", self._username);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
        // The score keys end in Res here, while SetUserReqData and SignInAbstractReqData visit
        // weeklyHighScore and allTimeHighScore. Sharing key constants between the two directions
        // would change one of them.
        fields.Record("weeklyHighScoreRes", self._weeklyHighScoreRes);
        fields.Record("allTimeHighScoreRes", self._allTimeHighScoreRes);
        fields.Int("coin", self._coin);
        fields.Int("gem", self._gem);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
        // Passes the optional itself, so ItemIDs must accept an optional vector here as well as
        // the plain vector the requests give it. Unwrapping it first would lose the absent state.
        fields.ItemIDs("purchasedNonConsumableItems", self._purchasedNonConsumableItems);
        fields.ItemID("selectedMap", self._selectedMap);
    }
    bool operator==(const GetUserResData&) const = default;

private:
    int _version = 0;
    std::string _username;
    std::string _name;
    std::string _surname;
    ScoreResData _weeklyHighScoreRes;
    ScoreResData _allTimeHighScoreRes;
    int _coin = 0;
    int _gem = 0;
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
    // Absent from the start, so an object whose list is not touched reads as "did not say".
    std::optional<std::vector<NonConsumableItemID>> _purchasedNonConsumableItems;
    NonConsumableItemID _selectedMap = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
