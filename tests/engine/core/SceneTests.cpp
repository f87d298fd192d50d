/*
 * Tests switching between scenes and what survives the switch, and at the end the frame and clock
 * values of Time. SetUp registers scenes 0 and 1, whose builders each create one object with a
 * Marker, and markers write their Awake and OnDestroy to g_events. A load is only a request until
 * the frame ends, so the tests call Step before they look at the outcome.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"

using namespace Engine;

namespace {

std::vector<std::string> g_events;

struct Marker : Component {
    std::string tag;
    explicit Marker(std::string t) : tag(std::move(t)) {}
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

class SceneTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        SceneManager::RegisterScene(0, "Init", [](Scene&) { GameObject::Create("init")->AddComponent<Marker>("init"); });
        SceneManager::RegisterScene(1, "Menu", [](Scene&) { GameObject::Create("menu")->AddComponent<Marker>("menu"); });
    }
};

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    SceneManager::LoadScene(0);
    Step();
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Marker>("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper;
    // Two markers exist by now, so the tag is checked below to be sure that this Ref follows the
    // one that belongs to scene 0.
    Ref<Marker> initMarker = FindObjectOfType<Marker>();
    ASSERT_TRUE(initMarker);
    EXPECT_EQ(initMarker->tag, "init");

    // Drops the two Awake entries so far. What remains shows the switch alone: the old scene is
    // torn down before the new one is built, and the keeper has no entry.
    g_events.clear();
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);  // nothing changes before the frame ends
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(g_events, (std::vector<std::string>{"init.OnDestroy", "menu.Awake"}));
    EXPECT_FALSE(initMarker);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(keeperRef->scene(), SceneManager::PersistentScene());
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene(0);
    Step();
    auto op = SceneManager::LoadSceneAsync(1);
    // Has to be set before the next frame, which could otherwise go through with the switch.
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);

    // Anything under 0.9 counts as still loading, so permission alone does not switch the scene.
    op->SetProgressForTest(0.89f);
    op->allowSceneActivation = true;
    Step(2);
    EXPECT_FLOAT_EQ(op->progress(), 0.89f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);

    op->SetProgressForTest(0.9f);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneTest, UnknownBuildIndexIsAnError) {
    SceneManager::LoadScene(7);
    Step();
    EXPECT_EQ(log.Count("Scene with build index 7 is not registered"), 1);
}

TEST_F(SceneTest, ReparentingUnderAPersistentObjectMovesTheChildAlong) {
    SceneManager::LoadScene(0);
    Step();
    GameObject* keeper = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Create("child");
    // The child itself is not passed to DontDestroyOnLoad; hanging under the keeper when the scene
    // switches is enough.
    child->transform()->SetParent(keeper->transform());
    Ref<GameObject> childRef = child;
    SceneManager::LoadScene(1);
    Step();
    EXPECT_TRUE(childRef);
    EXPECT_EQ(keeper->transform()->Find("child"), child->transform());
}

TEST_F(SceneTest, FrameCountAndTimeScale) {
    Step(3);
    EXPECT_EQ(Time::frameCount(), 3);
    Time::SetTimeScale(0.5f);
    // A frame of 0.1 seconds at half speed gives a deltaTime of 0.05, while the unscaled value
    // stays at 0.1.
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);

    ManualClock clock(Time::UnixEpochTicks);
    Time::SetClock(&clock);
    clock.AdvanceSeconds(2.5);
    // One second is 10,000,000 ticks, so 2.5 seconds add 25,000,000.
    EXPECT_EQ(Time::UtcNowTicks(), Time::UnixEpochTicks + 25'000'000);
    // The clock is a local variable, so Time must let go of the pointer before the test returns.
    Time::SetClock(nullptr);
}

}  // namespace
