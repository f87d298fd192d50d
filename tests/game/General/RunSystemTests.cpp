/*
 * Counts the frames in which a pausable singleton may run, and uses that count to pin down what
 * starting, pausing, registering twice and reloading a scene do to it. Each test calls Initialize,
 * which tries to register the component, before it starts or steps the system. Step then drives
 * Update, and the counter moves only while SystemShouldRun is true. The registered instance is
 * shared state, so the duplicate and reload tests read it through Instance and count the logged
 * warnings.
 */
#include "EngineTest.h"
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Engine.h"

using namespace Engine;
using namespace TulverminkRemaster::General;

namespace {

class CountingSystem : public PausableGameSystemSingleton<CountingSystem> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Tests.CountingSystem";
    void Initialize() override {
        PausableGameSystemSingleton::Initialize();
        ticks = 0;  // the derived set-up runs even after a duplicate warning
    }
    void Update() override {
        // A paused or unstarted system returns here, so ticks equals the frames it really ran, not
        // the frames stepped.
        if (!SystemShouldRun()) return;
        ++ticks;
    }
    int ticks = 0;
};

class RunSystemTest : public TestSupport::EngineTest {};

TEST_F(RunSystemTest, PausedBeforeStartStaysSilentUntilResume) {
    auto* s = GameObject::Create("s")->AddComponent<CountingSystem>();
    s->Initialize();
    s->Pause();
    s->Pause();
    s->StartSystem();
    Step(3);
    EXPECT_EQ(s->ticks, 0);
    s->Resume();  // one Resume undoes both pauses
    Step(2);
    EXPECT_EQ(s->ticks, 2);
}

TEST_F(RunSystemTest, NotStartedSystemDoesNothing) {
    auto* s = GameObject::Create("s")->AddComponent<CountingSystem>();
    s->Initialize();
    Step(3);
    EXPECT_FALSE(s->SystemShouldRun());
    EXPECT_EQ(s->ticks, 0);
}

TEST_F(RunSystemTest, DuplicateRegistrationWarnsKeepsTheFirstAndStillRunsDerivedSetUp) {
    auto* first = GameObject::Create("a")->AddComponent<CountingSystem>();
    first->Initialize();
    first->StartSystem();
    // The count has to be above 0 here, or the reset by the second Initialize could not be seen.
    Step(4);
    ASSERT_EQ(first->ticks, 4);

    first->Initialize();  // the same object again
    const char* warning = "There was instances of TulverminkRemaster.Tests.CountingSystem in the scene!";
    EXPECT_EQ(log.Count(warning), 1);
    EXPECT_EQ(first->ticks, 0);
    EXPECT_EQ(CountingSystem::Instance(), first);

    auto* second = GameObject::Create("b")->AddComponent<CountingSystem>();
    second->Initialize();
    EXPECT_EQ(log.Count(warning), 2);
    EXPECT_EQ(CountingSystem::Instance(), first);

    // Marked for destruction still counts as live until the frame ends.
    Destroy(first->gameObject());
    second->Initialize();
    EXPECT_EQ(log.Count(warning), 3);
    // The end of the frame removes first. The refused second is not promoted in its place, so the
    // slot is empty.
    Step();
    EXPECT_EQ(CountingSystem::Instance(), nullptr);
}

TEST_F(RunSystemTest, AfterASceneReloadTheNewSystemRegistersWithoutWarning) {
    SceneManager::RegisterScene(2, "Game", [](Scene&) {
        GameObject::Create("s")->AddComponent<CountingSystem>()->Initialize();
    });
    SceneManager::LoadScene(2);
    Step();
    CountingSystem* firstRun = CountingSystem::Instance();
    ASSERT_NE(firstRun, nullptr);
    // The old scene goes together with its system, so the new one finds no live instance to warn
    // about.
    SceneManager::LoadScene(2);
    Step();
    EXPECT_NE(CountingSystem::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
