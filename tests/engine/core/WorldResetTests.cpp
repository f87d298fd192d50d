#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// The hooks stay registered for the rest of the binary; they write only while a test listens.
bool g_listening = false;
std::vector<std::string> g_ran;
Ref<GameObject> g_worldObject;

void Note(const std::string& name) {
    if (!g_listening) return;
    g_ran.push_back(name + (g_worldObject.IsAlive() ? "+world" : ""));
}

// One hook per stage, and a second one for the Services stage.
template <int Stage>
void StageHook() {
    Note(Stage == static_cast<int>(ResetStage::ObjectInstances) ? std::string("object-instances")
                                                                 : "stage" + std::to_string(Stage));
}
void SecondServices() { Note("services-second"); }

template <int... Stages>
void AddInReverse(std::integer_sequence<int, Stages...>) {
    // A fold over the comma runs left to right, so list the stages backwards.
    constexpr int last = static_cast<int>(ResetStage::Count) - 1;
    (Application::AddResetHook(static_cast<ResetStage>(last - Stages), &StageHook<last - Stages>), ...);
}

class WorldResetTest : public EngineTest {
protected:
    void TearDown() override {
        g_listening = false;
        g_ran.clear();
        EngineTest::TearDown();
    }
};

}  // namespace

// The stages run in their declared order whatever order the modules registered in; within a stage
// in registration order; the world goes after the Instances stage and before the engine objects'
// slots. Registering a hook twice runs it once.
// The stages run in their declared order whatever order the modules registered in; within a stage
// in registration order; the world goes after the Instances stage and before the engine objects'
// slots. Registering a hook twice runs it once; a hook without a stage runs in Other.
TEST_F(WorldResetTest, ResetsRunStageByStageAroundTheWorldsTeardown) {
    constexpr int count = static_cast<int>(ResetStage::Count);
    Application::AddResetHook(ResetStage::Services, &SecondServices);
    AddInReverse(std::make_integer_sequence<int, count>{});
    Application::AddResetHook(ResetStage::Tasks, &StageHook<0>);
    Application::AddResetHook(&StageHook<static_cast<int>(ResetStage::Other)>);

    std::vector<std::string> expected;
    for (int stage = 0; stage < count; ++stage) {
        if (stage == static_cast<int>(ResetStage::ObjectInstances)) {
            expected.push_back("object-instances");
            continue;
        }
        if (stage == static_cast<int>(ResetStage::Services)) expected.push_back("services-second+world");
        expected.push_back("stage" + std::to_string(stage) + "+world");
    }

    g_worldObject = Ref<GameObject>(GameObject::Create("world"));
    g_listening = true;
    Application::ResetWorld();
    EXPECT_EQ(g_ran, expected);

    // The tests' name is the same teardown.
    g_ran.clear();
    g_worldObject = Ref<GameObject>(GameObject::Create("world"));
    Application::ResetForTests();
    EXPECT_EQ(g_ran, expected);
}
