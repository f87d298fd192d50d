/*
 * Checks how the speed and score multipliers grow with run time and how the score adds up from
 * them, frame by frame. StartRun loads the global data, then creates, initializes and starts both
 * systems, and the tests move time on in frames of a sixtieth of a second. The expected numbers
 * follow from the default ramps, so a changed default shifts several tests together. One test also
 * compares the speed predicted for a position with the speed the run really has there.
 */
#include <cmath>
#include <string>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "General/LevelUtility.h"
#include "GlobalData.h"
#include "engine/core/Engine.h"

using namespace Engine;
using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;

namespace {

class ScoreAndSpeedTest : public TestSupport::EngineTest {
protected:
    // An empty object leaves the settings at their defaults. The ASSERT ends only this helper, so
    // after a failed load both pointers stay null.
    void StartRun(const std::string& globalData = "{}") {
        ASSERT_TRUE(GlobalData::LoadAndInitialize(globalData, "test GlobalData").asset);
        // Same creation order as the gameplay scene: the calculator first, so the score uses
        // this frame's multiplier.
        calculator = GameObject::Create("Speed")->AddComponent<GameSpeedMultiplierCalculator>();
        score = GameObject::Create("Score")->AddComponent<ScoreManager>();
        // Both systems are initialized before either is started, so neither runs against a
        // half-prepared partner.
        calculator->Initialize();
        score->Initialize();
        calculator->StartSystem();
        score->StartSystem();
    }
    void RunSeconds(int seconds) { Step(seconds * 60); }

    GameSpeedMultiplierCalculator* calculator = nullptr;
    ScoreManager* score = nullptr;
};

// The default speed rises by 0.01 a second: 1.6 at 60 s, then 2.0 at 100 s, where it stays. The
// score multiplier rises by 0.025 a second: 2.5 at 60 s, 3.5 at 100 s, and 4.0 from 120 s on.
TEST_F(ScoreAndSpeedTest, RampsFollowRunTimeWithTheDefaults) {
    StartRun();
    EXPECT_FLOAT_EQ(calculator->GameSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(calculator->ScoreMultiplier(), 1.0f);
    struct Row {
        int atSecond;
        float speed, scoreMultiplier;
    };
    int elapsed = 0;
    for (Row row : {Row{60, 1.6f, 2.5f}, Row{100, 2.0f, 3.5f}, Row{120, 2.0f, 4.0f}, Row{200, 2.0f, 4.0f}}) {
        // Only the time since the last row is stepped, here 60, 40, 20 and 80 seconds, because the
        // rows share one run.
        RunSeconds(row.atSecond - elapsed);
        elapsed = row.atSecond;
        EXPECT_NEAR(calculator->GameSpeedMultiplier(), row.speed, 2e-3f) << "at " << row.atSecond << " s";
        EXPECT_NEAR(calculator->ScoreMultiplier(), row.scoreMultiplier, 2e-3f) << "at " << row.atSecond << " s";
    }
}

// The score gains one point a second times the score multiplier. That climbs from 1 to 1.25 over
// ten seconds, 1.125 on average, which gives 11.25, and the integer score drops the fraction. The
// game speed has no part in it.
TEST_F(ScoreAndSpeedTest, ScoreAfterTenSecondsIsEleven) {
    StartRun();
    RunSeconds(10);
    EXPECT_EQ(score->Score(), 11);
    EXPECT_NEAR(score->ScoreFloat(), 11.25f, 0.05f);
}

TEST_F(ScoreAndSpeedTest, ScoreChangedFiresEveryRunningFrameEvenWhenUnchanged) {
    StartRun();
    int raised = 0;
    // Starts at a value the score cannot have, so the 0 checked below must have come from the
    // event.
    int last = -1;
    auto token = ScoreManager::ScoreChanged.Subscribe([&](int s) {
        ++raised;
        last = s;
    });
    Step(30);  // half a second: the integer score stays 0
    EXPECT_EQ(raised, 30);
    EXPECT_EQ(last, 0);
    // The event is static and the handler refers to locals of this test, so it must be gone before
    // they are.
    ScoreManager::ScoreChanged.Unsubscribe(token);
}

TEST_F(ScoreAndSpeedTest, NothingAdvancesWhilePausedBeforeStartOrAtTimeScaleZero) {
    StartRun();
    RunSeconds(5);
    const float speed = calculator->GameSpeedMultiplier();
    const float scoreValue = score->ScoreFloat();

    calculator->Pause();
    score->Pause();
    RunSeconds(30);
    EXPECT_FLOAT_EQ(calculator->GameSpeedMultiplier(), speed);
    EXPECT_FLOAT_EQ(score->ScoreFloat(), scoreValue);
    calculator->Resume();
    score->Resume();

    // Both systems are running again here, so only the time scale can hold them still.
    Time::SetTimeScale(0.0f);
    RunSeconds(30);
    EXPECT_FLOAT_EQ(calculator->GameSpeedMultiplier(), speed);
    EXPECT_FLOAT_EQ(score->ScoreFloat(), scoreValue);
    Time::SetTimeScale(1.0f);

    // The ramps go on from where they stopped.
    RunSeconds(55);
    // Five seconds before the stops and 55 after make 60 running seconds, hence 1.6. Had the two
    // stops of 30 seconds counted, the speed would already be at 2.0.
    EXPECT_NEAR(calculator->GameSpeedMultiplier(), 1.6f, 2e-3f);

    // Neither initialized nor started, so ten frames must leave it at exactly zero.
    auto* idle = GameObject::Create("Idle")->AddComponent<ScoreManager>();
    Step(10);
    EXPECT_EQ(idle->ScoreFloat(), 0.0f);
}

// With a duration of 0 the progress along the ramp would be a division by zero. Both multipliers
// must stay at their minimum of 1, so one second is worth one point.
TEST_F(ScoreAndSpeedTest, ZeroScoreRampDurationKeepsTheMinimumInsteadOfNaN) {
    StartRun(R"({"_scoreMultiplierTransitionDuration": 0, "_gameSpeedTransitionDuration": 0})");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(calculator->ScoreMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(calculator->GameSpeedMultiplier(), 1.0f);
    EXPECT_FALSE(std::isnan(score->ScoreFloat()));
    EXPECT_NEAR(score->ScoreFloat(), 1.0f, 1e-4f);
    EXPECT_EQ(score->Score(), 0);  // 0.99999 truncates down
}

// The coin arcs are laid for the speed the character will have where they lie: the run's
// multiplier times the move speed, whatever the authored ramp.
TEST_F(ScoreAndSpeedTest, TheArcsExpectedSpeedFollowsTheRunsMultiplier) {
    struct Row {
        const char* name;
        const char* globalData;
    };
    for (Row row : {Row{"defaults", "{}"}, Row{"no duration", R"({"_gameSpeedTransitionDuration": 0})"},
                    Row{"negative duration", R"({"_gameSpeedTransitionDuration": -5})"},
                    Row{"raised minimum", R"({"_gameSpeedMin": 1.5, "_gameSpeedMax": 3})"}}) {
        SCOPED_TRACE(row.name);
        // All rows run inside one test, so the previous row's objects and time have to go first;
        // the character settings and the run are then set up again.
        Application::ResetForTests();
        ASSERT_TRUE(Character::CharacterSettings::LoadAndInitialize("{}", "character"));
        StartRun(row.globalData);
        const float moveSpeed = Character::CharacterSettings::Instance()->MoveSpeed();
        // Distance covered at the multiplier of each frame, as the ground mover covers it.
        float z = 0;
        // Checks at 0, 30, 60, 90, 120 and 150 seconds, each before that second is stepped, so `z`
        // is the distance covered up to then. The default ramp ends at 100 s, so both the climb
        // and the flat part are covered.
        for (int second = 0; second <= 150; ++second) {
            if (second % 30 == 0)
                EXPECT_NEAR(General::LevelUtility::CalculateCharacterVelocityOnPos(z),
                            calculator->GameSpeedMultiplier() * moveSpeed, 0.02f * moveSpeed)
                    << "at " << second << " s";
            for (int frame = 0; frame < 60; ++frame) {
                Step();
                // Read after the step, so the distance uses the multiplier of the frame just run.
                z += calculator->GameSpeedMultiplier() * moveSpeed / 60.0f;
            }
        }
    }
}

// Even the registered manager itself triggers the warning when initialized again, yet it stays the
// instance. After three seconds the score is about 3.1, so the zero comes from the reset.
TEST_F(ScoreAndSpeedTest, ReinitializingTheScoreWarnsAndResetsTheShownScore) {
    StartRun();
    RunSeconds(3);
    ASSERT_GT(score->Score(), 0);
    score->Initialize();
    EXPECT_EQ(log.Count("There was instances of TulverminkRemaster.Gameplay.ScoreManager in the scene!"), 1);
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(ScoreManager::Instance(), score);
}

}  // namespace
