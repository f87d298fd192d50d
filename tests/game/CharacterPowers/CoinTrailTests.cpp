/*
 * Checks the trail of coins that the fly power lays ahead of the character: where the coins stand,
 * how they start spinning, and what happens with settings that allow no sensible trail. Each row
 * starts from a fresh rig, patches the settings, starts a run on a section that may hold a coin
 * pool, and then uses the power. The patches come before StartRun and the power after it. The
 * second test also follows the flight to its landing, which must not depend on the trail.
 */
#include <string>
#include <vector>

#include "PowersFixture.h"

namespace CharacterPowers {
namespace {

class CoinTrailTest : public PowersTest {
protected:
    // Fires the power straight away with these lane and run-length draws.
    void FlyWithDraws(const std::vector<int>& lanes, const std::vector<float>& runs) {
        // Lanes are drawn as ints and run lengths as floats, so the two are queued separately.
        for (int lane : lanes) Engine::Random::ScriptInts({lane});
        for (float run : runs) Engine::Random::ScriptFloats({run});
        // Set directly, so that no power-up has to be collected first.
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        // Drops any draws left over so they cannot steer later random calls. It also means the
        // trail has to take its draws inside UsePowerUp.
        Engine::Random::ClearScript();
    }
};

TEST_F(CoinTrailTest, TheTrailCoversTheFlightInRunsOfRandomLaneAndLength) {
    struct Row {
        const char* name;
        float moveSpeed;
        float spacing;
        std::vector<int> lanes;
        std::vector<float> runs;
        std::vector<int> coinLanes;  // the lane of each coin, from the character forward
    };
    // The slot count is speed times multiplier times duration over spacing: 2 * 1 * 5 / 1 = 10. In
    // the second row a run of 3.4 uses up 4 whole slots, so two runs leave 2 and the drawn 3 is
    // cut to that. In the third, 10 / 1.5 is about 6.7; after 5 coins the remaining 1.7 becomes 2,
    // giving 7 in all.
    const Row rows[] = {
        {"10 slots at speed 2, multiplier 1, 5 s and spacing 1: runs of 4 and 4, then the 2 left",
         2, 1, {1, -1, 0}, {4, 4, 5}, {1, 1, 1, 1, -1, -1, -1, -1, 0, 0}},
        {"a run of 3.4 lays 4 coins, and the next run starts after them",
         2, 1, {-1, 1, 0}, {3.4f, 3.4f, 3}, {-1, -1, -1, -1, 1, 1, 1, 1, 0, 0}},
        {"6.7 slots: a run of 5, then the rest of 1.7 rounded up",
         2, 1.5f, {0, 1}, {5, 3}, {0, 0, 0, 0, 0, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        PatchCharacterSettings({{"_moveSpeed", row.moveSpeed}});
        PatchGlobalData({{"_moneyLineerEvenSpace", row.spacing}});
        StartRun(Section(4, "", CoinRow(1, -2.5f, 18, 1)));
        // Read before the power is used, because the first coin is expected at the z where the
        // flight begins.
        const float z0 = Position().z;
        FlyWithDraws(row.lanes, row.runs);

        const auto& groups = rig.flyPower->TrailGroups();
        // Fatal on a mismatch, since the loop below indexes the expected lanes by group.
        ASSERT_EQ(groups.size(), row.coinLanes.size());
        std::vector<Engine::Ref<IGL::Money>> coins;
        std::vector<int> indexInRun;
        for (std::size_t k = 0; k < groups.size(); ++k) {
            const auto spawned = groups[k]->SpawnedObjects();
            ASSERT_EQ(spawned.size(), 1u) << "one coin per group";
            IGL::Money* coin = spawned[0].Get();
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->OwnerManager.lock(), groups[k]) << "a collected coin goes back through its own group";
            EXPECT_EQ(coin->MoneyType(), TulverminkRemaster::BuyType::Coin);
            const Vector3 p = coin->transform()->position();
            // Lanes -1, 0 and 1 map to x -2.5, 0 and 2.5.
            EXPECT_NEAR(p.x, 2.5f * static_cast<float>(row.coinLanes[k]), 1e-4f) << "coin " << k;
            EXPECT_NEAR(p.y, 4.8f, 1e-4f) << "coin " << k;
            EXPECT_NEAR(p.z, z0 + row.spacing * static_cast<float>(k), 1e-3f) << "coin " << k;
            EXPECT_FALSE(coin->IsRotating());
            coins.emplace_back(coin);
            // A run is recognised only by its change of lane, so neighbouring runs in the table
            // must use different lanes.
            const bool newRun = k == 0 || row.coinLanes[k] != row.coinLanes[k - 1];
            indexInRun.push_back(newRun ? 0 : indexInRun.back() + 1);
        }

        // Inside a run the coins start spinning one after another, 0.1 s apart.
        Step();
        // One frame is shorter than the 0.1 s stagger, so only the first coin of each run may be
        // spinning yet.
        for (std::size_t k = 0; k < coins.size(); ++k)
            EXPECT_EQ(coins[k]->IsRotating(), indexInRun[k] == 0) << "coin " << k;
        // The longest run has 5 coins and its last starts at 0.4 s; 30 more frames are half a
        // second, so every coin has had its turn while the 5 s flight goes on.
        Step(30);
        ASSERT_EQ(groups.size(), coins.size()) << "still in flight";
        for (std::size_t k = 0; k < coins.size(); ++k) {
            // A coin the character already caught is back in its pool, still.
            const bool stillOut = groups[k]->SpawnedObjects()[0].Get() == coins[k].Get();
            EXPECT_EQ(coins[k]->IsRotating(), stillOut) << "coin " << k;
        }
    }
}

TEST_F(CoinTrailTest, SettingsThatCannotMakeATrailLayABoundedOneOrNoneAndTheFlightStillLands) {
    struct Row {
        const char* name;
        bool coinPool;
        nlohmann::json global;
        nlohmann::json character;
        std::size_t coins;
        const char* warning;  // once per flight; null: no warning from the trail
    };
    const char* noTemplate = "no coin pool holds a Coin template";
    const char* badLength = "the coin spacing must be above 0 and the trail length finite";
    // A spacing of 1e-45 is above 0, so it is the length that fails: the division exceeds what a
    // float can hold. With 1e-4 the count is finite but huge, and is capped instead. In the last
    // two rows each run lays at least one coin whatever length is drawn, so 10 slots give 10
    // coins; a run that laid none would never use up the slots.
    const Row rows[] = {
        {"no Coin template among the pools", false, nlohmann::json::object(), nlohmann::json::object(), 0, noTemplate},
        {"a coin spacing of 0", true, {{"_moneyLineerEvenSpace", 0}}, nlohmann::json::object(), 0, badLength},
        {"a negative coin spacing", true, {{"_moneyLineerEvenSpace", -1.5}}, nlohmann::json::object(), 0, badLength},
        {"a spacing so small the slot count overflows", true, {{"_moneyLineerEvenSpace", 1e-45}},
         nlohmann::json::object(), 0, badLength},
        {"a spacing so small the trail would drain the pool", true, {{"_moneyLineerEvenSpace", 1e-4}},
         nlohmann::json::object(), TulverminkRemaster::Gameplay::Character::TulverminkFlyPower::MaxTrailCoinCount,
         "the coin trail is cut to 256 coins"},
        {"runs of length 0 still lay a coin each", true, {{"_moneyLineerEvenSpace", 1}},
         {{"_moveSpeed", 2}, {"_minSequentialCoinAmount", 0}, {"_maxSequentialCoinAmount", 0}}, 10, nullptr},
        {"negative run lengths still lay a coin each", true, {{"_moneyLineerEvenSpace", 1}},
         {{"_moveSpeed", 2}, {"_minSequentialCoinAmount", -3}, {"_maxSequentialCoinAmount", -1}}, 10, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        PatchGlobalData(row.global);
        PatchCharacterSettings(row.character);
        StartRun(Section(4, "", row.coinPool ? CoinRow(1, -2.5f, 18, 1) : ""));
        // Clears what the setup logged, so the counts below cover this one flight.
        log.Clear();
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        const std::int64_t usedAt = Frame();

        EXPECT_EQ(rig.flyPower->TrailGroups().size(), row.coins);
        if (row.warning) {
            EXPECT_EQ(log.CountContaining(row.warning), 1);
        }
        // With the check above, this shows that the expected warning is the only entry naming the
        // power; rows without a warning must log none.
        EXPECT_EQ(log.CountContaining("TulverminkFlyPower"), row.warning ? 1 : 0);
        EXPECT_TRUE(rig.flyPower->IsFlying());
        ASSERT_EQ(hud.calls.size(), 1u) << "the countdown shows whatever the trail";
        EXPECT_FLOAT_EQ(hud.calls[0].duration, 5.0f);

        // The wait allows half a second more than the 5 s flight, so a late landing still reaches
        // the tighter frame check below.
        ASSERT_TRUE(StepUntil([&] { return !powerEnds.empty(); }, 5.5f)) << "the flight lands on time";
        // 5 s at 60 frames a second is 300, with one frame of tolerance at either end.
        EXPECT_NEAR(static_cast<double>(powerEnds[0] - usedAt), 300, 1);
        EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
        // Landing also empties the trail and hands movement back to the ground mover, even when no
        // coin was ever laid.
        EXPECT_TRUE(rig.flyPower->TrailGroups().empty());
        EXPECT_EQ(hud.calls.size(), 2u);
    }
}

}  // namespace
}  // namespace CharacterPowers
