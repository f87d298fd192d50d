/*
 * Touches a character with placed obstacles, coins and pick-ups and checks whether the contact
 * kills, causes a slip, collects something or does nothing. Touch delivers a contact to the
 * detector as a trigger or as a controller hit; from there it reaches the sensor, which judges the
 * struck face, or the collectable manager, and events and outlet calls are recorded in order. The
 * feet are placed before the touch, because their position against the collider decides the face.
 * Other tests step frames to check the slip timers, the stuck timer and how a long absence ends
 * the run.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HitsFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

using namespace HitsTests;
using Engine::LogLevel;

namespace {

// Feet positions against a box obstacle at z 10 whose collider spans (-1, 0, 9)-(1, 1, 11).
const Vector3 kRightOfBox{1, 0, 9};
// The points are chosen by the collider's faces: x = -1 is the left side, z = 9 the front and y =
// 0 the underside. kRightOfBox lies on the right, front and bottom at once, so it also tests which
// face wins, while kInsideBox lies on none.
const Vector3 kLeftOfBox{-1, 0.5f, 10};
const Vector3 kBeforeBox{0, 0, 9};
const Vector3 kUnderBox{0, 0, 10};
const Vector3 kInsideBox{0, 0.5f, 10};

// Rounds instead of truncating, because a value such as 1.9f is not exact and could lose a frame;
// 1.9 s gives 114 frames and 0.2 s gives 12.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

TEST_F(HitsTest, TheFaceOfTheHitDecidesBetweenDeathSlipAndNothingOnBothRoutes) {
    struct Row {
        const char* name;
        const char* text;
        Vector3 feet;
        Names expected;
        bool slipped;
    };
    // The ramp rows have no deadly face: there the side of the centre line decides, so x = -0.5 is
    // a left hit, 0.3 a right hit and 0 nothing.
    const Row rows[] = {
        {"Box", kBox, kRightOfBox, {"HitRight", "Slipped"}, true},  // right side before the front: a side
        {"Box", kBox, kLeftOfBox, {"HitLeft", "Slipped"}, true},
        {"Box", kBox, kBeforeBox, {"Dead"}, false},
        {"Box", kBox, kUnderBox, {"Dead"}, false},
        {"Box", kBox, kInsideBox, {}, false},
        {"Ramp", kRamp, {-0.5f, 0.9f, 10.5f}, {"HitLeft", "Slipped"}, true},
        {"Ramp", kRamp, {0.3f, 0, 9}, {"HitRight", "Slipped"}, true},
        {"Ramp", kRamp, {0, 0, 9}, {}, false},  // on the centre line: never a front
    };
    for (const Row& row : rows) {
        for (bool asTrigger : {false, true}) {
            RebuildCharacter();
            Level::Obstacle* obstacle = PlaceObstacle(row.name, row.text, {0, 0, 10});
            PlaceFeet(row.feet);
            Touch(obstacle, asTrigger);
            const std::string what = std::string(row.name) + " feet (" + std::to_string(row.feet.x) + ", " +
                                     std::to_string(row.feet.y) + ", " + std::to_string(row.feet.z) + ")" +
                                     (asTrigger ? " trigger" : " controller");
            EXPECT_EQ(events, row.expected) << what;
            EXPECT_EQ(sensor->IsSlipped(), row.slipped) << what;
            EXPECT_EQ(sensor->SlipGuarded(), row.slipped) << what;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HitsTest, AfterASideHitTheGuardIgnoresEveryHitThenASecondSideHitBouncesAndKills) {
    struct Row {
        float secondHitAfter;
        Vector3 feet;
        Names expected;
        bool slippedAfter;
    };
    // Two durations are at work, a guard of 0.4 s and a slip of 2 s. At 0.2 s (12 frames) both
    // still run, at 0.5 s (30 frames) only the slip does, and at 2.1 s (126 frames) neither.
    const Row rows[] = {
        {0.2f, kRightOfBox, {}, true},                       // guarded: no bounce, no sound, no death
        {0.2f, kBeforeBox, {}, true},                        // even a front hit
        {0.5f, kLeftOfBox, {"HitLeft", "Dead"}, true},       // slipped: bounce first, then death
        {0.5f, kBeforeBox, {"Dead"}, true},                  // a front hit kills as always
        {2.1f, kRightOfBox, {"HitRight", "Slipped"}, true},  // slip over: a fresh slip
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        Level::Obstacle* obstacle = PlaceObstacle("Box", kBox, {0, 0, 10});
        PlaceFeet(kRightOfBox);
        Touch(obstacle, false);
        ASSERT_EQ(events, (Names{"HitRight", "Slipped"}));
        events.clear();
        Step(Frames(row.secondHitAfter));
        PlaceFeet(row.feet);
        Touch(obstacle, false);
        EXPECT_EQ(events, row.expected) << "second hit after " << row.secondHitAfter << " s";
        // The slip outlasts the death: the rows that end in Dead still expect the flag to be set.
        EXPECT_EQ(sensor->IsSlipped(), row.slippedAfter) << row.secondHitAfter;
    }
}

TEST_F(HitsTest, TheSkinShowsItsSlipEffectExactlyWhileSlippedAndLendsThePowerIconToTheSlider) {
    Character::Skin* skin = LoadDefaultSkin();
    ASSERT_NE(skin, nullptr);
    Engine::GameObject* effect = skin->SlipParticleEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());

    Level::Obstacle* box = PlaceObstacle("Box", kBox, {0, 0, 10});
    PlaceFeet(kRightOfBox);
    Touch(box, false);
    EXPECT_TRUE(effect->activeSelf());
    // 114 frames lie just inside the 2 s slip, which ends around frame 120; the 12 more below make
    // 126 and pass it.
    Step(Frames(1.9f));
    EXPECT_TRUE(effect->activeSelf());
    Step(Frames(0.2f));
    EXPECT_FALSE(sensor->IsSlipped());
    EXPECT_FALSE(effect->activeSelf());

    collectables->PowerUpHit(*dynamic_cast<Level::PowerUp*>(PlaceObstacle("PowerUp", kPowerUp, {0, 0, 20})));
    ASSERT_EQ(outlets.sliders.size(), 1u);
    EXPECT_EQ(outlets.sliders[0].icon, skin->PowerUpIcon().path);
    // Backs up the comparison above, since two empty paths would be equal as well and prove
    // nothing.
    EXPECT_FALSE(skin->PowerUpIcon().IsEmpty());
}

TEST_F(HitsTest, TheSlipStatesEndOnTheirTimersWhichStopWhileTheSensorOrTheGameIsPaused) {
    struct Row {
        const char* pausedBy;
        bool byTheGame;  // all timers, as the pause button does; else the sensor alone, as death does
    };
    const Row rows[] = {{"the sensor", false}, {"the game", true}};
    auto pause = [this](const Row& row) { row.byTheGame ? timers->PauseAllTimers() : sensor->Pause(); };
    auto resume = [this](const Row& row) { row.byTheGame ? timers->ResumeAllTimers() : sensor->Resume(); };
    for (const Row& row : rows) {
        RebuildCharacter();
        Level::Obstacle* obstacle = PlaceObstacle("Box", kBox, {0, 0, 10});
        PlaceFeet(kLeftOfBox);
        Touch(obstacle, true);
        // Six frames, 0.1 s, are used up before the pause. With the 24 and then 96 frames after
        // it, the running time comes to 30 and 126 frames, and the 180 paused ones must not count.
        Step(6);
        pause(row);
        Step(180);
        EXPECT_TRUE(sensor->SlipGuarded()) << row.pausedBy;
        EXPECT_TRUE(sensor->IsSlipped()) << row.pausedBy;
        resume(row);
        Step(24);  // 0.5 s of running time in all: the 0.4 s guard is over
        EXPECT_FALSE(sensor->SlipGuarded()) << row.pausedBy;
        EXPECT_TRUE(sensor->IsSlipped()) << row.pausedBy;
        Step(96);  // 2.1 s in all: the 2 s slip is over
        EXPECT_FALSE(sensor->IsSlipped()) << row.pausedBy;
        EXPECT_EQ(events, (Names{"HitLeft", "Slipped"})) << row.pausedBy;
    }
}

TEST_F(HitsTest, WhileInvisibleOrDeadHitsAreIgnoredButPickUpsAndCoinsStillCount) {
    struct Row {
        const char* state;
        void (*enter)(Character::CharacterManager&);
    };
    const Row rows[] = {
        {"invisible", [](Character::CharacterManager& m) { m.MakeInvisibleForObstacles(); }},
        {"dead", [](Character::CharacterManager& m) { m.KillPlayer(nullptr); }},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        Level::Obstacle* box = PlaceObstacle("Box", kBox, {0, 0, 10});
        Level::Obstacle* triggerBox = PlaceObstacle("TriggerBox", kTriggerBox, {0, 0, 10});
        Level::Obstacle* powerUp = PlaceObstacle("PowerUpWithCoin", kPowerUpWithCoin, {0, 0, 9});
        Level::Money* coin = PlaceMoney("Coin", kCoin, {0, 0.5f, 9});
        row.enter(*manager);
        PlaceFeet(kBeforeBox);
        Touch(box, false);
        Touch(triggerBox, true);
        PlaceFeet(kRightOfBox);
        Touch(box, false);
        // KillPlayer(nullptr) leaves the record empty in the dead row, so an entry here could come
        // only from one of the touches.
        EXPECT_EQ(events, Names{}) << row.state;
        EXPECT_FALSE(sensor->IsSlipped()) << row.state;

        Touch(powerUp, true);
        Touch(coin, true);
        EXPECT_EQ(collectables->CollectedPowerUps, 1) << row.state;
        EXPECT_EQ(collectables->CollectedCoins, 2) << row.state;  // the pick-up's own coin and the row's
        EXPECT_EQ(events, (Names{"CoinCollected", "CoinCollected"})) << row.state;
        EXPECT_TRUE(Parked(powerUp)) << row.state;
        EXPECT_TRUE(Parked(coin)) << row.state;
    }
}

TEST_F(HitsTest, TriggersAndControllerHitsAreRoutedByThePointersOnTheTouchedObject) {
    struct Row {
        const char* name;
        const char* text;
        bool money;
        bool asTrigger;
        Names events;
        Names calls;
        int powerUps;
        int coins;
        bool parked;
    };
    // Events and calls are each compared in order. A trigger box with a coin kills first and still
    // pays the coin, but is not parked; a pick-up with a coin charges first, then pays, and is
    // parked.
    const Row rows[] = {
        {"PowerUp", kPowerUp, false, true, {}, {"PlayPowerUpCollect", "UpdatePowerSlider"}, 1, 0, true},
        {"PowerUpWithCoin", kPowerUpWithCoin, false, true, {"CoinCollected"},
         {"PlayPowerUpCollect", "UpdatePowerSlider", "SetCoinText", "PlayCoin"}, 1, 1, true},
        {"Tutorial", kTutorial, false, true, {}, {"Activate"}, 0, 0, false},  // a step, never a hit
        {"TriggerBox", kTriggerBox, false, true, {"Dead"}, {}, 0, 0, false},
        {"TriggerBoxWithCoin", kTriggerBoxWithCoin, false, true, {"Dead", "CoinCollected"}, {"SetCoinText", "PlayCoin"},
         0, 1, false},
        {"Box", kBox, false, false, {"Dead"}, {}, 0, 0, false},
        {"Coin", kCoin, true, true, {"CoinCollected"}, {"SetCoinText", "PlayCoin"}, 0, 1, true},
        {"Coin", kCoin, true, false, {}, {}, 0, 0, false},  // a controller hit only judges obstacles
    };
    for (const Row& row : rows) {
        // With the detector paused the same touch must leave no trace: no event, no outlet call,
        // no count and nothing parked.
        for (bool paused : {false, true}) {
            RebuildCharacter();
            if (paused) detector->Pause();
            const Engine::Component* element = nullptr;
            if (row.money)
                element = PlaceMoney(row.name, row.text, {0, 0.5f, 9});
            else
                element = PlaceObstacle(row.name, row.text, {0, 0, 10});
            PlaceFeet(kBeforeBox);  // the front of every obstacle placed at z 10
            Touch(element, row.asTrigger);
            const std::string what = std::string(row.name) + (row.asTrigger ? " trigger" : " controller") +
                                     (paused ? " paused" : "");
            EXPECT_EQ(events, paused ? Names{} : row.events) << what;
            EXPECT_EQ(outlets.calls, paused ? Names{} : row.calls) << what;
            EXPECT_EQ(collectables->CollectedPowerUps, paused ? 0 : row.powerUps) << what;
            EXPECT_EQ(collectables->CollectedCoins, paused ? 0 : row.coins) << what;
            EXPECT_EQ(Parked(element), !paused && row.parked) << what;
            if (!paused && std::string(row.name) == "Tutorial") {
                ASSERT_EQ(outlets.activated.size(), 1u);
                EXPECT_EQ(outlets.activated[0],
                          element->gameObject()->GetComponent<TulverminkRemaster::Gameplay::Tutorial::WaitForInputTutorialObject>());
            }
        }
    }

    // A solid collider without pointers, such as the road, means nothing.
    RebuildCharacter();
    Engine::GameObject* road = Engine::GameObject::Create("Road");
    auto* roadBox = road->AddComponent<Engine::BoxCollider>();
    // The hit is filled in by hand with the collider and its object, so that the road can be sent
    // along the controller route as well as the trigger route.
    Engine::ControllerColliderHit hit;
    hit.collider = roadBox;
    hit.gameObject = road;
    detector->OnControllerColliderHit(hit);
    detector->OnTriggerEnter(*roadBox);
    EXPECT_EQ(events, Names{});
    EXPECT_EQ(outlets.calls, Names{});
}

TEST_F(HitsTest, AFaceRuleErrorIsLoggedAndEndsOnlyThatContact) {
    Level::Obstacle* ball = PlaceObstacle("Ball", kBall, {0, 0, 10});
    Level::Obstacle* box = PlaceObstacle("Box", kBox, {0, 0, 10});
    PlaceFeet(kBeforeBox);
    // The ball's collider is not a box, which the face rule rejects. Each route logs the error
    // once and raises no event, and the box touched next still kills, so the failed contacts leave
    // nothing behind that blocks later ones.
    Touch(ball, false);
    Touch(ball, true);
    EXPECT_EQ(log.Count("Collider must be a BoxCollider"), 2);
    EXPECT_EQ(events, Names{});
    Touch(box, false);
    EXPECT_EQ(events, Names{"Dead"});
    // Through the engine's own guard nothing escapes either: the frame goes on.
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(HitsTest, ASideHitBouncesTheCharacterALaneAwayUnlessItIsInTheOuterLane) {
    struct Row {
        int lane;
        Vector3 feet;
        int lefts;
        int rights;
    };
    // A bounce goes toward the side that was hit. A left hit moves the character left from lane 0
    // and from lane 1, but from lane -1 there is no lane beyond, so the mover gets no call. Right
    // hits mirror this.
    const Row rows[] = {
        {0, kLeftOfBox, 1, 0}, {-1, kLeftOfBox, 0, 0}, {1, kLeftOfBox, 1, 0},
        {0, kRightOfBox, 0, 1}, {1, kRightOfBox, 0, 0}, {-1, kRightOfBox, 0, 1},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        auto* mover = character->AddComponent<FakeMover>();
        mover->MakeCurrent();
        manager->SetCurrentLane(row.lane);
        Level::Obstacle* box = PlaceObstacle("Box", kBox, {0, 0, 10});
        PlaceFeet(row.feet);
        Touch(box, false);
        EXPECT_EQ(mover->lefts, row.lefts) << "lane " << row.lane << " x " << row.feet.x;
        EXPECT_EQ(mover->rights, row.rights) << "lane " << row.lane << " x " << row.feet.x;
        EXPECT_TRUE(sensor->IsSlipped());  // the slip happens either way
    }
}

// The sensor measures from a cached z. While the character stays close to it, the timer grows by
// one frame time per step; once the character is far enough away, the cached z moves along and the
// timer restarts. Exceeding the stuck duration kills.
TEST_F(HitsTest, TheStuckReferenceMovesOnlyPastTheThresholdAndTheTimerRestartsAfterEveryPause) {
    ASSERT_TRUE(Character::CharacterSettings::LoadAndInitialize(CharacterSettingsText(1), "character"));
    // The run controller pauses the sensor at death.
    Character::CharacterEvents::CharacterDead.Subscribe([this] { sensor->Pause(); });
    sensor->Pause();
    Step();
    EXPECT_EQ(sensor->CharacterStuckTimer(), 0.0f);
    sensor->Resume();

    const float dt = TestSupport::kFrame;
    struct Row {
        float z;
        float timer;
        float cached;
    };
    // Distances from the cached z: 0.2 and 0.45 are too short, 0.5 is enough. From 0.5, the
    // position 0.9 is only 0.4 away and 1.2 is 0.7 away; from 1.2, going back to 0.71 is 0.49,
    // again too short.
    const Row rows[] = {
        {0.2f, dt, 0}, {0.45f, 2 * dt, 0}, {0.5f, 0, 0.5f}, {0.9f, dt, 0.5f}, {1.2f, 0, 1.2f}, {0.71f, dt, 1.2f},
    };
    for (const Row& row : rows) {
        PlaceFeet({0, 0, row.z});
        Step();
        EXPECT_FLOAT_EQ(sensor->CharacterStuckTimer(), row.timer) << "z " << row.z;
        EXPECT_FLOAT_EQ(sensor->CachedCharacterPosZ(), row.cached) << "z " << row.z;
    }

    // Standing still: a pause resets the count, so 0.9 s, a paused frame and 0.9 s never kill.
    Step(54);
    // By now 55 frames, about 0.92 s, are on the timer: one from the last row and 54 standing
    // still. Without the reset the next 54 would pass 1 s and kill.
    sensor->Pause();
    Step();
    EXPECT_EQ(sensor->CharacterStuckTimer(), 0.0f);
    sensor->Resume();
    Step(54);
    EXPECT_EQ(events, Names{});
    // More than the stuck duration in one go kills once; the paused sensor then stays quiet.
    float sum = sensor->CharacterStuckTimer();
    int frames = 0;
    // Adds up frame times in float, starting from the sensor's own timer, to find the first frame
    // that passes 1 s. A fixed count would depend on which side of 1 the rounding falls.
    while (sum <= 1.0f) {
        sum += dt;
        ++frames;
    }
    Step(frames - 1);
    EXPECT_EQ(events, Names{});
    Step();
    EXPECT_EQ(events, Names{"Dead"});
    Step(120);
    EXPECT_EQ(events, Names{"Dead"});
}

TEST_F(HitsTest, ALongAbsenceEndsTheRunOnlyPastTheLimitAndOnlyFromALiveRun) {
    Engine::ManualClock clock(Engine::Time::UnixEpochTicks, 3 * 3600 * Engine::Time::TicksPerSecond);
    Engine::Time::SetClock(&clock);
    struct Row {
        const char* name;
        double away;
        bool sendPause;
        bool dead;
        bool pausedAtLeave;
        Names calls;
        bool timeKept;
    };
    // The limit is 600 s and has to be exceeded. The absence counts only if the pause message was
    // sent and the run was alive and not paused when the application was left.
    const Row rows[] = {
        {"exactly the limit", 600, true, false, false, {}, false},
        {"past the limit", 601, true, false, false, {"PauseGame", "ShowEndOfRunAfterLongAbsence"}, true},
        {"focus lost only", 601, false, false, false, {}, false},
        {"left while dead", 601, true, true, false, {}, false},
        {"left while paused", 601, true, false, true, {}, false},
    };
    for (const Row& row : rows) {
        RebuildCharacter();
        if (row.dead) manager->KillPlayer(nullptr);
        if (row.pausedAtLeave) sensor->Pause();
        // Focus is lost first and regained last, with the pause message nested inside; the clock
        // jumps in between without running frames.
        Engine::Application::SendApplicationFocus(false);
        if (row.sendPause) Engine::Application::SendApplicationPause(true);
        Step();
        clock.AdvanceSeconds(row.away);
        // Resuming before the return shows that the state on leaving decides, not the state on
        // coming back.
        if (row.pausedAtLeave) sensor->Resume();
        if (row.sendPause) Engine::Application::SendApplicationPause(false);
        Engine::Application::SendApplicationFocus(true);
        Step();
        EXPECT_EQ(outlets.calls, row.calls) << row.name;
        EXPECT_EQ(sensor->LastPauseTime().has_value(), row.timeKept) << row.name;
        // Ending the run this way is not a death, so no Dead event may appear.
        EXPECT_EQ(events, Names{}) << row.name;
    }
}

TEST_F(HitsTest, SlipTimersDieWithTheRunScene) {
    Level::Obstacle* box = PlaceObstacle("Box", kBox, {0, 0, 10});
    PlaceFeet(kRightOfBox);
    Touch(box, false);
    ASSERT_TRUE(sensor->IsSlipped());
    // One timer for the guard and one for the slip.
    EXPECT_EQ(timers->TimerCount(), 2);
    Step(3);
    Engine::SceneManager::LoadScene(2);
    // Gives the scene change time to take effect before the timers are counted.
    Step(2);
    EXPECT_EQ(timers->TimerCount(), 0);
    Step(180);  // past both durations: nothing fires into the freed sensor
    EXPECT_EQ(events, (Names{"HitRight", "Slipped"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
