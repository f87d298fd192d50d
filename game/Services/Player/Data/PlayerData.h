/*
 * Holds the player's record in memory and ties each member to its name in the stored JSON. Setters
 * keep whatever they are given, without a range or ownership check. Writing and reading both walk
 * VisitFields, and a read starts from a default-built record, so the initializers at the end of
 * PlayerData are also the values of members that a text leaves out.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// Kept for the format: nothing fills it, so it is always stored with both strings empty.
class AuthData {
public:
    const std::string& Email() const { return _email; }
    void SetEmail(std::string value) { _email = std::move(value); }
    const std::string& Password() const { return _password; }
    void SetPassword(std::string value) { _password = std::move(value); }

    // Self is deduced as const when a record is written and as mutable when it is read, so one
    // body serves both directions.
    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.String("email", self._email);
        fields.String("password", self._password);
    }
    bool operator==(const AuthData&) const = default;

private:
    std::string _email;
    std::string _password;
};

// The player record, stored as text under "LocalPlayer". A new record is the fresh record of a
// first start: the default character, the default map, and both of them owned.
class PlayerData {
public:
    const std::string& Token() const { return _token; }
    void SetToken(std::string value) { _token = std::move(value); }
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }
    const std::string& Username() const { return _username; }
    void SetUsername(std::string value) { _username = std::move(value); }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::string& Surname() const { return _surname; }
    void SetSurname(std::string value) { _surname = std::move(value); }
    // Coins and gems have no floor here: a negative amount is stored and read back unchanged, and
    // only a number outside 32 bits is refused, on reading.
    int Coin() const { return _coin; }
    void SetCoin(int value) { _coin = value; }
    int Gem() const { return _gem; }
    void SetGem(int value) { _gem = value; }
    NonConsumableItemID SelectedCharacter() const { return _selectedCharacter; }
    void SetSelectedCharacter(NonConsumableItemID value) { _selectedCharacter = value; }
    const std::vector<NonConsumableItemID>& PurchasedNonConsumableItems() const { return _purchasedNonConsumableItems; }
    // Replaces the whole list, keeping its order and any duplicates. Nothing here checks that the
    // selected character and map are still in it.
    void SetPurchasedNonConsumableItems(std::vector<NonConsumableItemID> value) {
        _purchasedNonConsumableItems = std::move(value);
    }
    // The method shares its name with the type, so inside this class the type has to be written as
    // Data::AuthData.
    const Data::AuthData& AuthData() const { return _authData; }
    void SetAuthData(Data::AuthData value) { _authData = std::move(value); }
    // The weekly accessors work on the event score, whose stored name is "eventScoreData".
    const ScoreData& WeeklyScoreData() const { return _eventScoreData; }
    void SetWeeklyScoreData(ScoreData value) { _eventScoreData = std::move(value); }
    const ScoreData& AllTimeScoreData() const { return _allTimeScoreData; }
    void SetAllTimeScoreData(ScoreData value) { _allTimeScoreData = std::move(value); }
    NonConsumableItemID SelectedMap() const { return _selectedMap; }
    void SetSelectedMap(NonConsumableItemID value) { _selectedMap = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // A member that is added to the class but not listed here is neither saved nor loaded, and
        // moving a line changes the written text.
        fields.String("token", self._token);
        fields.Int("version", self._version);
        fields.String("username", self._username);
        fields.String("name", self._name);
        fields.String("surname", self._surname);
        fields.Int("coin", self._coin);
        fields.Int("gem", self._gem);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
        // A stored list replaces the default pair instead of adding to it: [1, 9, 4] gives three
        // items, [] leaves nothing owned, and a missing or null member keeps the default two.
        fields.ItemIDs("purchasedNonConsumableItems", self._purchasedNonConsumableItems);
        fields.Record("authData", self._authData);
        // Nested records are read in place, so a stored score that names only some of its members
        // keeps the defaults of the others.
        fields.Record("eventScoreData", self._eventScoreData);
        fields.Record("allTimeScoreData", self._allTimeScoreData);
        fields.ItemID("selectedMap", self._selectedMap);
    }
    // Compares member by member, so the same purchased ids in another order make two records
    // unequal.
    bool operator==(const PlayerData&) const = default;

private:
    std::string _token;
    // Stays 0 until it is set or read; changing other members does not raise it.
    int _version = 0;
    std::string _username;
    std::string _name;
    std::string _surname;
    int _coin = 0;
    int _gem = 0;
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::Tulvermink_Default;
    std::vector<NonConsumableItemID> _purchasedNonConsumableItems = {NonConsumableItemID::Tulvermink_Default,
                                                                     NonConsumableItemID::Map_Default};
    Data::AuthData _authData;
    ScoreData _eventScoreData;
    ScoreData _allTimeScoreData;
    NonConsumableItemID _selectedMap = NonConsumableItemID::Map_Default;
};

}  // namespace TulverminkRemaster::Services::Data
