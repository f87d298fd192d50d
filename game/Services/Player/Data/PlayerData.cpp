/*
 * Maps the player record and its nested credentials to and from named JSON members. Both
 * directions must use the same names, since a member is found by name and a missing one silently
 * keeps its default.
 */
#include "Services/Player/Data/PlayerData.h"

namespace TulverminkRemaster::Services::Data {

void AuthData::WriteJson(RecordWriter& out) const {
    out.String("email", _email);
    out.String("password", _password);
}

void AuthData::ReadJson(RecordReader& in) {
    in.String("email", _email);
    in.String("password", _password);
}

void PlayerData::WriteJson(RecordWriter& out) const {
    out.String("token", _token);
    out.Int("version", _version);
    out.String("username", _username);
    out.String("name", _name);
    out.String("surname", _surname);
    out.Int("coin", _coin);
    out.Int("gem", _gem);
    out.ItemID("selectedCharacter", _selectedCharacter);
    out.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    out.Record("authData", _authData);
    out.Record("eventScoreData", _eventScoreData);
    out.Record("allTimeScoreData", _allTimeScoreData);
    out.ItemID("selectedMap", _selectedMap);
}

void PlayerData::ReadJson(RecordReader& in) {
    in.String("token", _token);
    in.Int("version", _version);
    in.String("username", _username);
    in.String("name", _name);
    in.String("surname", _surname);
    in.Int("coin", _coin);
    in.Int("gem", _gem);
    in.ItemID("selectedCharacter", _selectedCharacter);
    // A list that is present replaces the starting items instead of adding to them.
    in.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    // A failure inside a nested record also fails this reader: an email that is a number makes the
    // whole player text unreadable.
    in.Record("authData", _authData);
    in.Record("eventScoreData", _eventScoreData);
    in.Record("allTimeScoreData", _allTimeScoreData);
    in.ItemID("selectedMap", _selectedMap);
}

}  // namespace TulverminkRemaster::Services::Data
