/*
 * Holds the figures of one run and lists them for visitors. SetUserReqData and
 * SignInAbstractReqData each nest it twice as a record, while SetHighScoreReqData derives from it
 * and visits the same members flat, before its token. A member added to VisitFields therefore
 * reaches all three.
 */
#pragma once
#include <cstdint>

#include "Services/Player/Data/RecordFields.h"
#include "engine/storage/DateTime.h"

namespace TulverminkRemaster::Services::Data {

// The result of one run. `date` is the UTC time the run ended, kept as ticks.
class ScoreData {
public:
    int Score() const { return _score; }
    void SetScore(int value) { _score = value; }
    Engine::DateTime Date() const { return Engine::DateTime::FromTicks(_date); }
    // Only the tick count is kept: Ticks() of 1000 is stored as 1000, and Date() rebuilds the
    // value from it.
    void SetDate(Engine::DateTime value) { _date = value.Ticks(); }
    int CollectedCoin() const { return _collectedCoins; }
    void SetCollectedCoin(int value) { _collectedCoins = value; }
    int CollectedGem() const { return _collectedGems; }
    void SetCollectedGem(int value) { _collectedGems = value; }
    int Movements() const { return _movements; }
    void SetMovements(int value) { _movements = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        fields.Int("score", self._score);
        fields.Long("date", self._date);
        // The key is plural while the accessor is CollectedCoin; the same holds for gems.
        fields.Int("collectedCoins", self._collectedCoins);
        fields.Int("collectedGems", self._collectedGems);
        fields.Int("movements", self._movements);
    }
    // Every member counts, the date included: two runs scoring 100 that ended one tick apart are
    // unequal.
    bool operator==(const ScoreData&) const = default;

private:
    int _score = 0;
    std::int64_t _date = 0;
    int _collectedCoins = 0;
    int _collectedGems = 0;
    int _movements = 0;
};

}  // namespace TulverminkRemaster::Services::Data
