/*
 * Writes and reads the player data common to the Apple, Google and email sign-in requests. Their
 * own methods call these first and then add their credentials, so those follow selectedMap in the
 * record.
 */
#include "Services/Player/Data/Requests/SignInAbstractReqData.h"

namespace TulverminkRemaster::Services::Data {

void SignInAbstractReqData::WriteJson(RecordWriter& out) const {
    out.String("username", _username);
    out.Int("version", _version);
    // The key has no Res ending, matching SetUserReqData and not GetUserResData.
    out.Record("weeklyHighScore", _weeklyHighScore);
    out.Record("allTimeHighScore", _allTimeHighScore);
    out.Int("coin", _coin);
    out.Int("gem", _gem);
    out.ItemID("selectedCharacter", _selectedCharacter);
    out.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    out.ItemID("selectedMap", _selectedMap);
}

void SignInAbstractReqData::ReadJson(RecordReader& in) {
    in.String("username", _username);
    in.Int("version", _version);
    in.Record("weeklyHighScore", _weeklyHighScore);
    in.Record("allTimeHighScore", _allTimeHighScore);
    in.Int("coin", _coin);
    in.Int("gem", _gem);
    in.ItemID("selectedCharacter", _selectedCharacter);
    in.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    in.ItemID("selectedMap", _selectedMap);
}

}  // namespace TulverminkRemaster::Services::Data
