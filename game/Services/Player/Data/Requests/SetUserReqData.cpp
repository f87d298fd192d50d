/*
 * Puts a whole player record behind the token in one object and reads it back by the same keys.
 * Both scores become nested objects through their own WriteJson.
 */
#include "Services/Player/Data/Requests/SetUserReqData.h"

namespace TulverminkRemaster::Services::Data {

void SetUserReqData::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.Int("version", _version);
    out.Record("weeklyHighScore", _weeklyHighScore);
    out.Record("allTimeHighScore", _allTimeHighScore);
    out.Int("coin", _coin);
    out.Int("gem", _gem);
    out.ItemID("selectedCharacter", _selectedCharacter);
    // Picks the plain vector overload; with no purchases the key is still written, with [] as its
    // value.
    out.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
}

void SetUserReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.Int("version", _version);
    in.Record("weeklyHighScore", _weeklyHighScore);
    in.Record("allTimeHighScore", _allTimeHighScore);
    in.Int("coin", _coin);
    in.Int("gem", _gem);
    in.ItemID("selectedCharacter", _selectedCharacter);
    in.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
}

}  // namespace TulverminkRemaster::Services::Data
