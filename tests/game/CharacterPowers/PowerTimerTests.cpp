/*
 * Checks when the timed powers end, whatever happens while they run: a game pause, a death, a call
 * of EndNow or a second use. Each test is a table whose rows run in a world of their own, made by
 * Fresh and StartRun, with the character id choosing the power: 7 for the Vega shield, 4 for the
 * Viking magnet, 1 for the flight. Times in the tables are seconds and are compared, at 60 frames
 * a second, with the frames the fixture stores in powerEnds. Each row then steps on to catch an
 * end too many.
 */
#include <string>
#include <vector>

#include "PowersFixture.h"

namespace CharacterPowers {
namespace {

class PowerTimerTest : public PowersTest {};

// Frame numbers go on counting during a pause, so a held timer shows up as a later end: 8 s of
// power and 2 s of pause give 10. A flight paused at 1 s lands at 5 + 2 = 7, and its shield ends 2
// s later at 9. A death adds nothing.
TEST_F(PowerTimerTest, PowerTimersStopWithThePauseAndRunOnWhileTheCharacterDies) {
    enum class Then { Pause, Death };
    struct Row {
        const char* name;
        int characterId;
        Then then;
        float at;                   // seconds after the use
        std::vector<float> endsAt;  // seconds after the use of each CharacterPowerUpEnded
    };
    const Row rows[] = {
        {"Vega: a 2 s pause holds the shield's timer", 7, Then::Pause, 1, {10}},
        {"Vega: the shield runs out on time while the character dies", 7, Then::Death, 1, {8}},
        {"Viking: a 2 s pause holds the magnet's timer", 4, Then::Pause, 1, {10}},
        {"Viking: the magnet runs out on time while the character dies", 4, Then::Death, 1, {8}},
        {"flight: a 2 s pause in the air delays the landing and the shield after it", 1, Then::Pause, 1, {7, 9}},
        {"flight: the shield after landing runs out on time while the character dies", 1, Then::Death, 6, {5, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        StartRun(Section(4, ""), row.characterId);
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        const std::int64_t usedAt = Frame();

        Step(static_cast<int>(row.at * 60));
        // For the flight that dies at 6 s, the landing at 5 s has already been recorded, so one of
        // its two ends must still be open.
        ASSERT_TRUE(powerEnds.size() < row.endsAt.size()) << "still running when it happens";
        if (row.then == Then::Pause) {
            PauseGame();
            // 120 frames are the 2 s that the pause rows add to their end times.
            Step(120);
            ResumeGame();
        } else {
            // Raising the event needs no obstacle in the way; the handler from StartRun answers it
            // with its pauses and KillPlayer, and leaves the timers running.
            Ch::CharacterEvents::CharacterDead.Invoke();
            ASSERT_TRUE(rig.manager->CharacterDead());
        }

        // Twelve more seconds cover the latest end, at 10 s after the use.
        ASSERT_TRUE(StepUntil([&] { return powerEnds.size() == row.endsAt.size(); }, 12));
        for (std::size_t i = 0; i < row.endsAt.size(); ++i)
            EXPECT_NEAR(static_cast<double>(powerEnds[i] - usedAt), row.endsAt[i] * 60, 1) << "end " << i;
        EXPECT_FALSE(rig.manager->PowerUpUsing());
        EXPECT_EQ(deaths, row.then == Then::Death ? 1 : 0);
        Step(120);
        EXPECT_EQ(powerEnds.size(), row.endsAt.size()) << "nothing ends twice";
    }
}

// Separates the ends that EndNow raises itself from those that came before or come later. The
// flight row calls it at 6 s, between the landing at 5 and the shield's end at 7, so it must add
// none, and the shield still ends by its own timer as the second.
TEST_F(PowerTimerTest, EndNowEndsARunningPowerAtOnceAndLeavesAnIdleOneAlone) {
    struct Row {
        const char* name;
        int characterId;
        bool use;
        float endNowAt;          // seconds after the start (and the use, if any)
        std::size_t endsAtOnce;  // CharacterPowerUpEnded raised by EndNow itself
        std::size_t endsInAll;
    };
    const Row rows[] = {
        {"a running Vega shield", 7, true, 1, 1, 1},
        {"a running Viking magnet", 4, true, 1, 1, 1},
        {"an idle power", 7, false, 1, 0, 0},
        {"the fly power under its shield after landing: nothing is in flight", 1, true, 6, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        StartRun(Section(4, ""), row.characterId);
        if (row.use) {
            rig.collectables->IsPowerUpActive = true;
            rig.manager->UsePowerUp();
        }
        Step(static_cast<int>(row.endNowAt * 60));
        // Ends raised before the call, such as the landing in the flight row, are taken off the
        // count.
        const std::size_t before = powerEnds.size();
        rig.manager->CurrentPowerUp()->EndNow();
        EXPECT_EQ(powerEnds.size() - before, row.endsAtOnce);
        if (row.endsAtOnce > 0) {
            EXPECT_FALSE(rig.manager->PowerUpUsing());
            EXPECT_FALSE(rig.shield->activeSelf());
            // These are the normal magnet's values. After a Viking power they prove that far coins
            // are dropped again at once, not after the still-fetch time; after a Vega shield they
            // were never changed.
            EXPECT_FLOAT_EQ(rig.magnet->CheckRadius(), 1.5f);
            EXPECT_TRUE(rig.magnet->DiscardFarMoneys());
        }
        // Ten seconds outlast an 8 s power, so a timer that EndNow had left running would add an
        // end here.
        Step(600);
        EXPECT_EQ(powerEnds.size(), row.endsInAll) << "its timers went with it";
        EXPECT_FALSE(rig.manager->PowerUpUsing());
    }
}

// The second use comes 3 s after the first and starts the time afresh: 3 + 8 = 11 for shield and
// magnet, 3 + 5 = 8 and then 10 for the flight. Were the first timer still alive, the shield would
// record an end near frame 480 instead of 660.
TEST_F(PowerTimerTest, ASecondUseWhileRunningRestartsItsTimeAndEndsOnce) {
    struct Row {
        const char* name;
        int characterId;
        std::vector<float> endsAt;  // seconds after the first use
    };
    const Row rows[] = {
        {"Vega shield", 7, {11}},
        {"Viking magnet", 4, {11}},
        {"flight: one landing, five seconds after the second take-off", 1, {8, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        StartRun(Section(4, "", CoinRow(1, -2.5f, 18, 1)), row.characterId);
        rig.collectables->IsPowerUpActive = true;
        rig.manager->UsePowerUp();
        const std::int64_t usedAt = Frame();
        Step(180);
        // Goes to the power itself, so no new charge has to be set for it.
        rig.manager->CurrentPowerUp()->UsePowerUp();
        ASSERT_TRUE(StepUntil([&] { return powerEnds.size() == row.endsAt.size(); }, 10));
        for (std::size_t i = 0; i < row.endsAt.size(); ++i)
            EXPECT_NEAR(static_cast<double>(powerEnds[i] - usedAt), row.endsAt[i] * 60, 1) << "end " << i;
        Step(180);
        EXPECT_EQ(powerEnds.size(), row.endsAt.size());
        EXPECT_FALSE(rig.manager->PowerUpUsing());
        if (row.characterId == 1) {
            // The second take-off lays a trail while the first one's groups may still be out, so
            // one landing has to clear both.
            EXPECT_TRUE(rig.flyPower->TrailGroups().empty()) << "both trails went back at the one landing";
            EXPECT_EQ(Ch::CharacterMovementAbstract::CurrentInstance(), rig.groundMovement);
        }
    }
}

}  // namespace
}  // namespace CharacterPowers
