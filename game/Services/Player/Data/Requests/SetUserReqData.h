/*
 * Gathers the version, two best scores, currencies, selected character and purchased items into
 * one request under the inherited token. The setters may be called in any order; VisitFields then
 * gives the token and the members in one fixed order, with the scores as nested records. Members
 * that were not set are visited with their defaults, so a partly filled request looks complete to
 * the visitor.
 */
#pragma once
#include <utility>
#include <vector>

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"
#include "Services/Player/Data/ScoreData.h"

namespace TulverminkRemaster::Services::Data {

// The whole record pushed at once. It carries no selected map.
class SetUserReqData : public TokenReqData {
public:
    int Version() const { return _version; }
    void SetVersion(int value) { _version = value; }
    const ScoreData& WeeklyHighScoreRes() const { return _weeklyHighScore; }
    // Takes a plain ScoreData despite the Res in the name; the accessor of the same name in
    // GetUserResData works with ScoreResData.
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
    void SetPurchasedNonConsumableItems(std::vector<NonConsumableItemID> value) {
        _purchasedNonConsumableItems = std::move(value);
    }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        TokenReqData::VisitFields(self, fields);
        fields.Int("version", self._version);
        // Each score is nested under its own key, so the two can share member names such as score
        // and date without clashing.
        fields.Record("weeklyHighScore", self._weeklyHighScore);
        fields.Record("allTimeHighScore", self._allTimeHighScore);
        fields.Int("coin", self._coin);
        fields.Int("gem", self._gem);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
        // This is a plain vector, so "owns nothing" is the one meaning an empty list can have
        // here; GetUserResData holds an optional and can also be absent.
        fields.ItemIDs("purchasedNonConsumableItems", self._purchasedNonConsumableItems);
    }
    bool operator==(const SetUserReqData&) const = default;

private:
    int _version = 0;
    ScoreData _weeklyHighScore;
    ScoreData _allTimeHighScore;
    int _coin = 0;
    int _gem = 0;
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
    std::vector<NonConsumableItemID> _purchasedNonConsumableItems;
};

}  // namespace TulverminkRemaster::Services::Data
