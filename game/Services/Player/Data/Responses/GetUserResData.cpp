/*
 * Converts the player record to and from one flat object with two nested scores. Version leads and
 * selectedMap closes it, and no token is included.
 */
#include "Services/Player/Data/Responses/GetUserResData.h"

namespace TulverminkRemaster::Services::Data {

void GetUserResData::WriteJson(RecordWriter& out) const {
    out.Int("version", _version);
    out.String("username", _username);
    out.String("name", _name);
    out.String("surname", _surname);
    // Here the score keys end in Res, unlike those in SetUserReqData and the sign-in requests.
    out.Record("weeklyHighScoreRes", _weeklyHighScoreRes);
    out.Record("allTimeHighScoreRes", _allTimeHighScoreRes);
    out.Int("coin", _coin);
    out.Int("gem", _gem);
    out.ItemID("selectedCharacter", _selectedCharacter);
    // Uses the optional overload: an absent list and an empty one both come out as [], so the
    // written record no longer tells them apart.
    out.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    out.ItemID("selectedMap", _selectedMap);
}

void GetUserResData::ReadJson(RecordReader& in) {
    in.Int("version", _version);
    in.String("username", _username);
    in.String("name", _name);
    in.String("surname", _surname);
    in.Record("weeklyHighScoreRes", _weeklyHighScoreRes);
    in.Record("allTimeHighScoreRes", _allTimeHighScoreRes);
    in.Int("coin", _coin);
    in.Int("gem", _gem);
    in.ItemID("selectedCharacter", _selectedCharacter);
    in.ItemIDs("purchasedNonConsumableItems", _purchasedNonConsumableItems);
    in.ItemID("selectedMap", _selectedMap);
}

}  // namespace TulverminkRemaster::Services::Data
