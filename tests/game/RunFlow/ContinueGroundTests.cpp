#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "engine/core/FindObjects.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;
using namespace TulverminkRemaster::Gameplay::Character;
namespace IGL = TulverminkRemaster::InGameLevelGeneration;
using Engine::KeyCode;

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";
constexpr const char* kHurdle = "templates/obstacles/Hurdle.json";
constexpr const char* kRaisedWay = "templates/obstacles/RaisedWay.json";
constexpr const char* kRamp = "templates/obstacles/Ramp.json";
constexpr float kLaneWidth = 2.5f;
// The feet of a character standing on the road rest one skin width above its top.
constexpr float kOnRoad = 0.02f;
constexpr float kOnRaisedWay = 1.5f + kOnRoad;

// An obstacle entry standing on something `y` above the road.
std::string RaisedEntry(int id, const char* templatePath, int lane, float y, float z) {
    return "{\"TemplateReference\": \"" + std::string(templatePath) + "\", \"ID\": " + std::to_string(id) +
           ", \"LocalPosition\": [" + std::to_string(kLaneWidth * static_cast<float>(lane)) + ", " +
           std::to_string(y) + ", " + std::to_string(z) + "], \"VisualsCombined\": false, \"Type\": 0}";
}

// How the character dies in its lane, again and again: the section repeats along the track.
struct Death {
    const char* what;
    // The section for a character running in `lane`, with `side` the neighbouring lane it steers
    // toward when the case steers.
    std::function<std::string(int lane, int side)> section;
    // The obstacle in the character's own lane it dies at, and how far before it the player steers
    // toward `side` (0: the player does not steer).
    const char* killer;
    float steerBefore;
    // Feet height at the first death: on the road, or on a raised way.
    float deathHeight;
};

// Runs with several continues in a row, at a given frame time pattern.
class ContinueGroundTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        prefs->SetTutorialCompleted();
        deaths = 0;
    }

    void Continue() {
        GameManager* manager = GameManager::Instance();
        manager->SetContinuedAmount(manager->ContinuedAmount() + 1);
        GameEvents::GameContinuedAfterDead.Invoke();
        manager->ResumeGameAfterDead();
    }

    void Frame() {
        Engine::Application::RunFrame(frameTimes[frameIndex++ % frameTimes.size()]);
    }

    // The nearest live obstacle of that name in `lane` whose z is past `z`.
    float NextObstacleZ(const char* name, int lane, float z) const {
        float best = 1e9f;
        for (IGL::Obstacle* o : Engine::FindObjectsOfType<IGL::Obstacle>()) {
            const Engine::Vector3 p = o->transform()->position();
            if (o->gameObject()->name() != name || p.y < -50) continue;
            if (std::fabs(p.x - kLaneWidth * static_cast<float>(lane)) > 0.1f || p.z <= z) continue;
            best = std::min(best, p.z);
        }
        return best;
    }

    // Plays until the next death the way a player of this case would: back to `lane` once the
    // revival's protection is over, then (when the case steers) toward `side` just before the
    // obstacle it dies at. Fails if the character is ever below the road while the ground holds it.
    bool PlayToDeath(const Death& death, int lane, int side, float seconds) {
        CharacterManager* character = scene.rig.manager;
        const int before = deaths;
        int lastPress = -100;
        float steeredAt = -1;
        float simulated = 0;
        for (int frame = 0; simulated < seconds; ++frame) {
            if (deaths > before) return true;
            const bool free = !character->PowerUpUsing() && !character->CharacterDead();
            if (free && frame - lastPress > 20 && character->CurrentLane() != lane && steeredAt < 0) {
                TestSupport::ScriptedPlay::ScriptPress(input, character->CurrentLane() < lane ? KeyCode::D : KeyCode::A);
                lastPress = frame;
            }
            if (free && death.steerBefore > 0 && character->CurrentLane() == lane && steeredAt < 0) {
                const float killerZ = NextObstacleZ(death.killer, lane, Position().z);
                if (killerZ - Position().z < death.steerBefore) {
                    TestSupport::ScriptedPlay::ScriptPress(input, side > lane ? KeyCode::D : KeyCode::A);
                    steeredAt = killerZ;
                }
            }
            simulated += frameTimes[frameIndex % frameTimes.size()];
            Frame();
            if (!character->CharacterGroundInvisible() && !character->CharacterDead()) {
                if (Position().y < kOnRoad - 0.05f) {
                    ADD_FAILURE() << "under the track: y " << Position().y << " at z " << Position().z;
                    return false;
                }
            }
        }
        return deaths > before;
    }

    bool RunToContinueOffer() {
        const int before = panels.Count("ShowContinuePanel");
        for (int i = 0; i < 600; ++i) {
            if (panels.Count("ShowContinuePanel") > before) return true;
            Frame();
        }
        return false;
    }

    // Continues, then plays through the revival's ground pass-through: when it ends, the character
    // stands on what is under it (the road or a raised way), never below the road's top.
    void ContinueAndCheckThePassThrough() {
        CharacterManager* character = scene.rig.manager;
        Continue();
        ASSERT_TRUE(character->CharacterGroundInvisible());
        for (int i = 0; i < 60 && character->CharacterGroundInvisible(); ++i) Frame();
        ASSERT_FALSE(character->CharacterGroundInvisible()) << "the pass-through never ended";
        EXPECT_GE(Position().y, kOnRoad - 0.01f) << "below the road when the pass-through ended";
        Frame();
        EXPECT_GE(Position().y, kOnRoad - 0.01f) << "below the road after the pass-through";
        EXPECT_TRUE(CharacterMovementAbstract::CurrentInstance()->IsGrounded()) << "not standing on anything";
    }

    std::vector<float> frameTimes{1.0f / 60.0f};
    std::size_t frameIndex = 0;
    int deaths = 0;
};

TEST_F(ContinueGroundTest, EveryContinueLeavesTheCharacterOnTheTrackWhateverTheFrameTime) {
    const std::vector<Death> deathCases = {
        {"into a barrier",
         [](int lane, int) { return Section(8, ObstacleEntry(1, kBarrier, lane, 20)); }, "Barrier", 0, kOnRoad},
        {"at a hurdle beside a raised way while changing lane toward it",
         [](int lane, int side) {
             return Section(8, ObstacleEntry(1, kRaisedWay, side, 10) + "," + ObstacleEntry(2, kHurdle, lane, 20));
         },
         "Hurdle", 1.3f, kOnRoad},
        {"into the front of a raised way",
         [](int lane, int) { return Section(8, ObstacleEntry(1, kRaisedWay, lane, 20)); }, "RaisedWay", 0, kOnRoad},
        {"on a raised way",
         [](int lane, int) {
             return Section(8, ObstacleEntry(1, kRamp, lane, 5) + "," + ObstacleEntry(2, kRaisedWay, lane, 10) + "," +
                                   RaisedEntry(3, kBarrier, lane, 1.5f, 24));
         },
         "Barrier", 0, kOnRaisedWay},
        {"at a hurdle next to a ramp while changing lane toward it",
         [](int lane, int side) {
             return Section(8, ObstacleEntry(1, kRamp, side, 15) + "," + ObstacleEntry(2, kHurdle, lane, 17.5f));
         },
         "Hurdle", 1.3f, kOnRoad},
    };
    struct Timing {
        const char* what;
        std::vector<float> frameTimes;
    };
    const std::vector<Timing> timings = {
        {"1/60 s", {1.0f / 60.0f}},
        {"1/30 s", {1.0f / 30.0f}},
        {"1/20 s", {1.0f / 20.0f}},
        {"uneven", {1.0f / 60.0f, 1.0f / 20.0f, 1.0f / 45.0f, 1.0f / 30.0f, 1.0f / 120.0f, 1.0f / 20.0f, 1.0f / 50.0f}},
    };
    constexpr int kContinues = 4;
    bool first = true;
    for (const Timing& timing : timings)
        for (const Death& death : deathCases)
            for (int lane = -1; lane <= 1; ++lane) {
                const int side = lane == 0 ? 1 : 0;
                SCOPED_TRACE(std::string(death.what) + " in lane " + std::to_string(lane) + " at " + timing.what);
                if (!first) Restart();
                first = false;
                frameTimes = timing.frameTimes;
                frameIndex = 0;
                UseTestMap(death.section(lane, side));
                StartRun();
                CharacterEvents::CharacterDead.Subscribe([this] { ++deaths; });
                // One case's fatal failure ends that case only.
                [&] {
                    for (int round = 0; round <= kContinues; ++round) {
                        SCOPED_TRACE("death " + std::to_string(round + 1));
                        ASSERT_TRUE(PlayToDeath(death, lane, side, 20)) << "no death came";
                        if (round == 0) EXPECT_NEAR(Position().y, death.deathHeight, 0.05f) << "died elsewhere";
                        if (round == kContinues) break;
                        ASSERT_TRUE(RunToContinueOffer());
                        ContinueAndCheckThePassThrough();
                    }
                    EXPECT_EQ(scene.gameManager->ContinuedAmount(), kContinues);
                }();
            }
}

}  // namespace
}  // namespace RunFlowTests
