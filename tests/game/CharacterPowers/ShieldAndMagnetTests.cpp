/*
 * Checks what the Vega shield and the Viking magnet do to the run while they last, and that all of
 * it is undone afterwards. Obstacles, coins or pick-ups are laid in a repeating section, the power
 * is used through the manager or directly, and its effect is read from deaths, collected coins and
 * the magnet's values. The fixture's powerEnds gives the frame at which a power ended, 480 frames
 * after the use for an 8 s power. The last test also covers the flight and looks at how pick-ups
 * and the charge behave around a power.
 */
#include <string>
#include <vector>

#include "Gameplay/Character/Skins/VikingSkin.h"
#include "PowersFixture.h"

namespace CharacterPowers {
namespace {

class ShieldAndMagnetTest : public PowersTest {
protected:
    // Coin rows all along the right lane, the character staying in the middle one.
    static std::string SideLaneCoins() { return CoinRow(1, 2.5f, 1, 8); }
    Ch::CharacterMoneyMagnet& Magnet() const { return *rig.magnet; }
};

// Runs through barriers in the character's own lane. One comes each second, so about eight are
// passed in the 8 s, and the first one after them has to kill, which shows that the protection
// really ended.
TEST_F(ShieldAndMagnetTest, TheVegaShieldLetsObstaclesPassForItsDurationOnly) {
    StartRun(Section(2, ObstacleEntry(1, kBarrier, 0, 5)), 7);
    ASSERT_EQ(rig.manager->CurrentPowerUp(), rig.vegaPower);
    rig.collectables->IsPowerUpActive = true;
    rig.manager->UsePowerUp();
    const std::int64_t usedAt = Frame();
    // Kept to show that the character went on running: 8 s at 10 units a second are 80 units, and
    // more than 70 are asked for.
    const float z0 = Position().z;

    EXPECT_TRUE(rig.vegaPower->IsRunning());
    EXPECT_TRUE(rig.manager->PowerUpUsing());
    EXPECT_TRUE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_TRUE(rig.shield->activeSelf());
    EXPECT_TRUE(rig.vegaShield->IsActive());
    EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement) << "no flight";
    ASSERT_EQ(hud.calls.size(), 1u);
    EXPECT_FLOAT_EQ(hud.calls[0].duration, 8.0f);
    EXPECT_EQ(hud.calls[0].icon, IconPath("shield"));
    EXPECT_EQ(hud.calls[0].afterIcon, IconPath("shield"));

    // A barrier every second, all passed while the shield is up.
    ASSERT_TRUE(StepUntil([&] { return !powerEnds.empty(); }, 8.5f));
    EXPECT_NEAR(static_cast<double>(powerEnds[0] - usedAt), 480, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_GT(Position().z - z0, 70.0f);
    EXPECT_FALSE(rig.vegaPower->IsRunning());
    EXPECT_FALSE(rig.manager->PowerUpUsing());
    EXPECT_FALSE(rig.manager->CharacterInvisibleForObstacles());
    EXPECT_FALSE(rig.shield->activeSelf());
    EXPECT_FALSE(rig.vegaShield->IsActive());

    // With a barrier every second, 1.5 s are sure to bring the next one.
    ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 1.5f)) << "the next barrier kills again";
    EXPECT_EQ(powerEnds.size(), 1u);
}

// Two times matter here: the strong magnet ends after 8 s, and far coins are dropped again once
// the still-fetch time is over, which may be before or after that. The rows put it at 9 s and at 5
// s.
TEST_F(ShieldAndMagnetTest, TheVikingMagnetReachesTheNextLaneAndKeepsFarCoinsUntilItsStillFetch) {
    struct Row {
        const char* name;
        int characterId;
        float stillFetch;
        bool vikingSkin;
    };
    const Row rows[] = {
        {"shipped: far coins are kept a second past the strong magnet", 4, 9, true},
        {"a still-fetch shorter than the power drops far coins while the strong magnet runs", 4, 5, true},
        {"a skin without VikingSkin skips the effect, not the magnet", 1, 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        // Has to follow Fresh, which drops earlier changes, and come before StartRun builds the
        // rig.
        PatchCharacterSettings({{"_vikingStillFetch", row.stillFetch}});
        StartRun(Section(4, "", SideLaneCoins()), row.characterId);
        Engine::GameObject* effect = nullptr;
        // Only a skin with the VikingSkin component has an effect to switch; in the last row
        // `effect` stays null and its checks are skipped.
        if (auto* skin = rig.skinManager->Transform()->gameObject()->GetComponent<Ch::VikingSkin>())
            effect = skin->ParticleEffect();
        ASSERT_EQ(effect != nullptr, row.vikingSkin);
        if (effect) {
            ASSERT_FALSE(effect->activeSelf());
        }
        // Half a second with the normal radius of 1.5, while the coins' lane is 2.5 away.
        Step(30);
        EXPECT_EQ(rig.collectables->CollectedCoins, 0) << "the normal magnet does not reach the next lane";

        // Cleared so that the message counted below can only come from this use.
        log.Clear();
        // The id picks the Viking power; the default character has to be handed it.
        if (row.characterId == 4) {
            ASSERT_EQ(rig.manager->CurrentPowerUp(), rig.vikingPower);
            rig.collectables->IsPowerUpActive = true;
            rig.manager->UsePowerUp();
        } else {
            rig.vikingPower->UsePowerUp();
        }
        const std::int64_t usedAt = Frame();
        // The missing component is logged once, and the magnet must work all the same.
        EXPECT_EQ(log.CountContaining("has no VikingSkin"), row.vikingSkin ? 0 : 1);
        if (effect) {
            EXPECT_TRUE(effect->activeSelf());
        }
        EXPECT_TRUE(rig.manager->PowerUpUsing());
        EXPECT_FLOAT_EQ(Magnet().CheckRadius(), 6.0f);
        EXPECT_FLOAT_EQ(Magnet().MagnetSpeed(), 4.0f);
        EXPECT_FALSE(Magnet().DiscardFarMoneys());
        ASSERT_EQ(hud.calls.size(), 1u);
        EXPECT_FLOAT_EQ(hud.calls[0].duration, 8.0f);
        EXPECT_EQ(hud.calls[0].icon, IconPath("magnet"));
        EXPECT_EQ(hud.calls[0].afterIcon, IconPath("magnet"));

        // -1 means not seen yet. The loop notes the first frame of each event and leaves when it
        // has both, or after 600 frames; an event that never came keeps -1 and fails the checks
        // below.
        std::int64_t endedAt = -1, discardAt = -1;
        float radiusWhenDiscarding = 0;
        while (Frame() - usedAt < 600 && (endedAt < 0 || discardAt < 0)) {
            Step();
            if (endedAt < 0 && !powerEnds.empty()) endedAt = Frame();
            if (discardAt < 0 && Magnet().DiscardFarMoneys()) {
                discardAt = Frame();
                radiusWhenDiscarding = Magnet().CheckRadius();
            }
        }
        EXPECT_NEAR(static_cast<double>(endedAt - usedAt), 480, 1);
        EXPECT_NEAR(static_cast<double>(discardAt - usedAt), row.stillFetch * 60, 1);
        // A still-fetch of 5 s falls inside the 8 s power, so the radius is still 6 when far coins
        // are first dropped; at 9 s the magnet is back to 1.5.
        EXPECT_FLOAT_EQ(radiusWhenDiscarding, row.stillFetch < 8 ? 6.0f : 1.5f);
        EXPECT_GT(rig.collectables->CollectedCoins, 20) << "coins of the next lane were pulled in";
        EXPECT_EQ(powerEnds.size(), 1u);
        EXPECT_FALSE(rig.manager->PowerUpUsing());
        EXPECT_FLOAT_EQ(Magnet().CheckRadius(), 1.5f);
        EXPECT_FLOAT_EQ(Magnet().MagnetSpeed(), 8.0f);
        if (effect) {
            EXPECT_FALSE(effect->activeSelf());
        }

        // Back to the normal magnet: the next lane is out of reach again.
        Step(60);
        const int coins = rig.collectables->CollectedCoins;
        // Two more seconds pass further coins in the next lane, and none may be added.
        Step(120);
        EXPECT_EQ(rig.collectables->CollectedCoins, coins);
    }
}

// The first half runs the power to its last end with pick-ups in the way: they are consumed but
// add nothing. The second half shows that charging then starts from zero, as three more pick-ups
// are needed.
TEST_F(ShieldAndMagnetTest, PickUpsDuringAPowerChargeNothingAndChargeAgainAfterIt) {
    struct Row {
        const char* name;
        int characterId;
        std::size_t ends;  // CharacterPowerUpEnded raised when the power is over
    };
    const Row rows[] = {
        {"Vega shield", 7, 1},
        {"Viking magnet", 4, 1},
        {"flight, then the shield after landing", 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        // StartRun patches GlobalData again for the speed, but changes add up, so this one stays
        // in force.
        PatchGlobalData({{"_chanceOfPowerUp", 1.0}});
        // A pick-up every half second in the middle lane.
        StartRun(Section(1, ObstacleEntry(1, kPickUp, 0, 2.5f)), row.characterId);
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        // 8.5 s cover the longest row: 8 s for shield and magnet, 5 + 2 = 7 s for the flight with
        // its shield.
        ASSERT_TRUE(StepUntil([&] { return powerEnds.size() == row.ends; }, 8.5f));
        // Two is a bar the flight can meet as well: the 2 s under its shield after the landing
        // lead past about four pick-ups.
        EXPECT_GE(audio.pickUps, 2) << "pick-ups were met and consumed";
        EXPECT_EQ(rig.collectables->CollectedPowerUps, 0);
        EXPECT_FALSE(rig.collectables->IsPowerUpActive);
        EXPECT_EQ(hud.sliderUpdates, 0);

        // At one pick-up each half second, three take about 1.5 s, so 3 s leave room.
        ASSERT_TRUE(StepUntil([&] { return rig.collectables->IsPowerUpActive; }, 3)) << "three more fill the charge";
        // One slider update for each pick-up that counted, and none from those met during the
        // power.
        EXPECT_EQ(hud.sliderUpdates, 3);
    }
}

}  // namespace
}  // namespace CharacterPowers
