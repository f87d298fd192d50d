#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

std::vector<std::string> g_trace;

void RecordInput() { g_trace.push_back("input"); }
void RecordTriggers() { g_trace.push_back("triggers"); }
void RecordRender() { g_trace.push_back("render"); }

struct Probe : Component {
    float value = 0;
    void Start() override { g_trace.push_back("start"); }
    void Update() override { g_trace.push_back("update"); }
    void LateUpdate() override { g_trace.push_back("lateUpdate"); }
    void OnDestroy() override { g_trace.push_back("destroy"); }
    void OnApplicationPause(bool) override { g_trace.push_back("appPause"); }
};

Task<> TaskProbe(Probe&) {
    for (;;) {
        co_await NextFrame();
        g_trace.push_back("task");
    }
}

class FrameOrderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_trace.clear();
        Application::AddPhaseHook(FramePhase::Input, &RecordInput);
        Application::AddPhaseHook(FramePhase::Triggers, &RecordTriggers);
        Application::AddPhaseHook(FramePhase::Render, &RecordRender);
    }
    void TearDown() override {
        Application::RemovePhaseHook(FramePhase::Input, &RecordInput);
        Application::RemovePhaseHook(FramePhase::Triggers, &RecordTriggers);
        Application::RemovePhaseHook(FramePhase::Render, &RecordRender);
        EngineTest::TearDown();
    }
};

// The one place where the order of a frame is written down as data.
TEST_F(FrameOrderTest, PhasesRunInTheirFixedOrder) {
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    Tasks::Run(*probe, TaskProbe(*probe));
    Tweens::ToFloat(
        probe, [probe] { return probe->value; },
        [probe](float v) {
            probe->value = v;
            g_trace.push_back("tween");
        },
        1.0f, 10.0f);

    const std::vector<std::vector<std::string>> frames = {
        // frame 1: the component starts; the task and the tween made before it take their first step
        {"input", "start", "update", "task", "tween", "triggers", "lateUpdate", "render"},
        // frame 2: a pause sent between frames arrives first
        {"appPause", "input", "update", "task", "tween", "triggers", "lateUpdate", "render"},
        // frame 3: destroyed during the frame, it still works until the end of the frame
        {"input", "update", "task", "tween", "triggers", "lateUpdate", "render", "destroy"},
        // frame 4: its task and its tween died with it
        {"input", "triggers", "render"},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        g_trace.clear();
        if (i == 1) Application::SendApplicationPause(true);
        if (i == 2) Destroy(probe->gameObject());
        Step();
        EXPECT_EQ(g_trace, frames[i]) << "frame " << i + 1;
    }
}

}  // namespace
