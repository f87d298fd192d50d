/*
 * Checks what a collected power-up, coin or gem does to the counts, the power slider, the coin
 * text and the sounds. Each hit goes straight to the collectable manager, which updates its
 * counters and calls the recording outlets, where the order of calls and the slider values can be
 * read back. RebuildCharacter gives a new character and an empty record where rows must not affect
 * each other, and tests that change the settings load them before it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HitsFixture.h"
#include "engine/core/Log.h"

using namespace HitsTests;
using Engine::LogLevel;

namespace {

// The obstacle must really be a PowerUp: a failed pointer cast yields null, and the result is
// dereferenced at once.
Level::PowerUp& AsPowerUp(Level::Obstacle* obstacle) { return *dynamic_cast<Level::PowerUp*>(obstacle); }

TEST_F(HitsTest, PickUpsChargeThePowerUpToTheThresholdAndAUseEmptiesIt) {
    struct Row {
        float fill;
        bool full;
        int count;
    };
    // The fill is the count over a threshold of 3, so 1/3, 2/3 and 1. The fourth pick-up finds the
    // charge full and leaves the count at 3, though it still plays its sound and is parked.
    const Row rows[] = {{1.0f / 3, false, 1}, {2.0f / 3, false, 2}, {1, true, 3}, {1, true, 3}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        Level::Obstacle* pickUp = PlaceObstacle("PowerUp", kPowerUp, {0, 0, 10});
        collectables->PowerUpHit(AsPowerUp(pickUp));
        ASSERT_EQ(outlets.sliders.size(), i + 1);
        const RecordingOutlets::Slider& slider = outlets.sliders.back();
        EXPECT_FLOAT_EQ(slider.fill, row.fill) << "pick-up " << i + 1;
        EXPECT_EQ(slider.full, row.full) << "pick-up " << i + 1;
        EXPECT_FLOAT_EQ(slider.duration, 0.5f);
        EXPECT_EQ(slider.icon, "");  // no skin placed
        EXPECT_EQ(collectables->CollectedPowerUps, row.count) << "pick-up " << i + 1;
        EXPECT_EQ(collectables->IsPowerUpActive, row.full) << "pick-up " << i + 1;
        EXPECT_TRUE(Parked(pickUp)) << "pick-up " << i + 1;
        EXPECT_TRUE(obstacleRows.back()->IsObjectsDestroyed());
    }
    EXPECT_EQ(std::count(outlets.calls.begin(), outlets.calls.end(), "PlayPowerUpCollect"), 4);

    outlets.calls.clear();
    collectables->PowerUpUsed();
    EXPECT_EQ(outlets.calls, Names{"PlayPowerUpUsage"});
    EXPECT_EQ(collectables->CollectedPowerUps, 0);
    EXPECT_FALSE(collectables->IsPowerUpActive);
    // A fill of 1/3 instead of 1 shows that the use emptied the charge and that counting starts
    // again.
    collectables->PowerUpHit(AsPowerUp(PlaceObstacle("PowerUp", kPowerUp, {0, 0, 20})));
    EXPECT_FLOAT_EQ(outlets.sliders.back().fill, 1.0f / 3);

    // A new run starts from nothing.
    collectables->MoneyHit(*PlaceMoney("Coin", kCoin, {0, 0, 5}));
    collectables->MoneyHit(*PlaceMoney("Gem", kGem, {0, 0, 6}));
    // One coin, one gem and one power-up are counted at this point, so the zeros below can only
    // come from this call.
    collectables->Initialize();
    EXPECT_EQ(collectables->CollectedCoins, 0);
    EXPECT_EQ(collectables->CollectedGem, 0);
    EXPECT_EQ(collectables->CollectedPowerUps, 0);
    EXPECT_FALSE(collectables->IsPowerUpActive);
    EXPECT_EQ(Character::CharacterCollectableManager::Instance(), collectables);
}

TEST_F(HitsTest, APickUpDuringAPowerOrTheRevivalProtectionIsSpentWithoutCharging) {
    struct Row {
        const char* during;
        void (*enter)(Character::CharacterManager&);
    };
    const Row rows[] = {
        {"a power", [](Character::CharacterManager& m) { m.SetPowerUpUsing(true); }},
        {"the revival protection", [](Character::CharacterManager& m) { m.HealPlayer(); }},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        collectables->PowerUpHit(AsPowerUp(PlaceObstacle("PowerUp", kPowerUp, {0, 0, 10})));
        row.enter(*manager);
        // Drops the calls of the charging pick-up above. Only the sound may follow, and the absent
        // slider call shows that nothing was charged.
        outlets = RecordingOutlets{};
        Level::Obstacle* pickUp = PlaceObstacle("PowerUp", kPowerUp, {0, 0, 20});
        collectables->PowerUpHit(AsPowerUp(pickUp));
        EXPECT_EQ(outlets.calls, Names{"PlayPowerUpCollect"}) << row.during;
        EXPECT_TRUE(Parked(pickUp)) << row.during;
        EXPECT_EQ(collectables->CollectedPowerUps, 1) << row.during;
        EXPECT_FALSE(collectables->IsPowerUpActive) << row.during;
    }
}

TEST_F(HitsTest, CoinsAndGemsCountApartAndOnlyCoinsReachTheHud) {
    struct Row {
        const char* name;
        const char* text;
        int coins;
        int gems;
        Names calls;
        Names events;
    };
    const Row rows[] = {
        {"Coin", kCoin, 1, 0, {"SetCoinText", "PlayCoin"}, {"CoinCollected"}},
        {"Gem", kGem, 0, 1, {"PlayCoin"}, {"GemCollected"}},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        Level::Money* money = PlaceMoney(row.name, row.text, {2.5f, 0, 10});
        collectables->MoneyHit(*money);
        EXPECT_EQ(collectables->CollectedCoins, row.coins) << row.name;
        EXPECT_EQ(collectables->CollectedGem, row.gems) << row.name;
        EXPECT_EQ(outlets.calls, row.calls) << row.name;
        EXPECT_EQ(events, row.events) << row.name;
        EXPECT_TRUE(Parked(money)) << row.name;
        // The row may report itself destroyed or have its first slot emptied; either way it no
        // longer holds the money.
        EXPECT_TRUE(moneyRows.back()->IsObjectsDestroyed() || !moneyRows.back()->SpawnedObjects().front())
            << row.name;
    }
    // The coin text follows the count.
    collectables->MoneyHit(*PlaceMoney("Coin", kCoin, {0, 0, 12}));
    // The texts are 1 and 2, not 1, 1 and 2, because rebuilding for the gem row cleared the text
    // recorded in the coin row.
    collectables->MoneyHit(*PlaceMoney("Coin", kCoin, {0, 0, 13}));
    EXPECT_EQ(outlets.coinTexts, (std::vector<int>{1, 2}));
}

TEST_F(HitsTest, AnUnsetThresholdCountsAsOneWithOneWarningPerAsset) {
    for (int threshold : {0, -2}) {
        // The asset name differs for each threshold because the warning is given once per asset,
        // and both rounds expect their own.
        ASSERT_TRUE(Character::CharacterSettings::LoadAndInitialize(CharacterSettingsText(1000, threshold), "zeroed" + std::to_string(threshold)));
        RebuildCharacter();
        // Cleared after loading and rebuilding, so the one warning counted below comes from the
        // pick-ups.
        log.Clear();
        for (int i = 0; i < 2; ++i) collectables->PowerUpHit(AsPowerUp(PlaceObstacle("PowerUp", kPowerUp, {0, 0, 10})));
        ASSERT_EQ(outlets.sliders.size(), 2u) << threshold;
        for (const RecordingOutlets::Slider& slider : outlets.sliders) {
            EXPECT_TRUE(std::isfinite(slider.fill)) << threshold;
            // A count of 1 over a threshold of 1 is full at once, and the second pick-up is capped
            // there. Dividing by the raw 0 would not give a finite fill.
            EXPECT_FLOAT_EQ(slider.fill, 1.0f) << threshold;
            EXPECT_TRUE(slider.full) << threshold;
        }
        EXPECT_EQ(collectables->CollectedPowerUps, 1) << threshold;
        EXPECT_TRUE(collectables->IsPowerUpActive) << threshold;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << threshold;
        EXPECT_EQ(log.CountContaining("_powerUpCollectThreshold"), 1) << threshold;
    }
    // A usable threshold says nothing.
    ASSERT_TRUE(Character::CharacterSettings::LoadAndInitialize(CharacterSettingsText(1000, 2), "usable"));
    RebuildCharacter();
    log.Clear();
    collectables->PowerUpHit(AsPowerUp(PlaceObstacle("PowerUp", kPowerUp, {0, 0, 10})));
    EXPECT_FLOAT_EQ(outlets.sliders.back().fill, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
