/*
 * Checks actions that UtilitiesMono runs after a delay: the frame they run on, how time scale
 * holds them back, and what a scene change or a second service does to them. The fixture loads a
 * scene and creates the service in it; the tests queue lambdas that record their run, then advance
 * frames with Step. The lambdas capture locals by reference, so the frames that run them must pass
 * within the test.
 */
#include "EngineTest.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/Engine.h"

using namespace Engine;
using TulverminkRemaster::Utilities::UtilitiesMono;

namespace {

class DelayedActionTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(1, "Game", [](Scene&) {});
        SceneManager::RegisterScene(2, "Menu", [](Scene&) {});
        SceneManager::LoadScene(1);
        // The load needs a frame to take effect, so the service is created after it and belongs to
        // the loaded scene.
        Step();
        utilities = GameObject::Create("Utilities")->AddComponent<UtilitiesMono>();
        utilities->Initialize();
    }
    UtilitiesMono* utilities = nullptr;
};

TEST_F(DelayedActionTest, RunsAfterItsDelayCountedFromTheNextFrame) {
    struct Row {
        float seconds;
        int frames;
    };
    // At 60 frames per second 3/60 s is 3 frames and 0.1 s is 6, while a delay of 0 still waits
    // for the next frame.
    for (Row row : {Row{0.0f, 1}, Row{3.0f / 60.0f, 3}, Row{0.1f, 6}}) {
        int ranAt = -1;
        const auto start = Time::frameCount();
        utilities->DoSomethingDelayed([&] { ranAt = static_cast<int>(Time::frameCount() - start); }, row.seconds);
        EXPECT_EQ(ranAt, -1) << "never immediately";
        Step(10);
        EXPECT_EQ(ranAt, row.frames) << row.seconds << " s";
    }
}

TEST_F(DelayedActionTest, TimeScaleZeroStopsItAndAnAbsentActionDoesNothing) {
    int ran = 0;
    utilities->DoSomethingDelayed([&] { ++ran; }, 0.05f);
    utilities->DoSomethingDelayed(nullptr, 0.0f);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(ran, 0);
    Time::SetTimeScale(1.0f);
    // The 30 frames at time scale 0 used up none of the delay, so the full 0.05 s, 3 frames, is
    // still to run.
    Step(3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DelayedActionTest, ActionOwnedByASceneObjectIsDroppedWhenTheSceneUnloads) {
    auto* sceneObject = GameObject::Create("character");
    auto* keeper = GameObject::Create("audio");
    SceneManager::DontDestroyOnLoad(keeper);
    int sceneRan = 0;
    int persistentRan = 0;
    // The three actions differ only in their owner: one that dies with the scene, one kept across
    // loads, and none. The last two both add to persistentRan, hence the 2 below.
    utilities->DoSomethingDelayed([&] { ++sceneRan; }, 0.1f, sceneObject);
    utilities->DoSomethingDelayed([&] { ++persistentRan; }, 0.1f, keeper);
    utilities->DoSomethingDelayed([&] { ++persistentRan; }, 0.1f);
    Step(2);
    SceneManager::LoadScene(2);
    Step(10);
    EXPECT_EQ(sceneRan, 0);
    EXPECT_EQ(persistentRan, 2);
}

TEST_F(DelayedActionTest, ADuplicateServiceDestroysItselfAndTheFirstKeepsWorking) {
    auto* second = GameObject::Create("Utilities2")->AddComponent<UtilitiesMono>();
    // The reference turns false once its object is destroyed, which the plain pointer could not
    // show.
    Ref<UtilitiesMono> secondRef = second;
    second->Initialize();
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
    Step();
    EXPECT_FALSE(secondRef);
    int ran = 0;
    UtilitiesMono::Instance()->DoSomethingDelayed([&] { ++ran; }, 0.0f);
    Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
