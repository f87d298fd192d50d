#pragma once
#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSettings.h"

namespace TweenTestSupport {

// A float that tweens drive, counting every write and completion.
struct Probe {
    float value = 0.0f;
    int writes = 0;
    int completions = 0;
};

class TweenTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        holder = Engine::GameObject::Create("holder");
    }

    Engine::Transform* transform() const { return holder->transform(); }

    // A linear tween of probe.value towards `end` whose target is `target` (the holder by default).
    Engine::Tween FloatTo(Probe& probe, float end, float duration, const Engine::Object* target = nullptr) const {
        return Engine::Tweens::ToFloat(
                   target ? target : holder, [&probe] { return probe.value; },
                   [&probe](float v) {
                       probe.value = v;
                       ++probe.writes;
                   },
                   end, duration)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([&probe] { ++probe.completions; });
    }

    static float Frames(int n) { return static_cast<float>(n) / 60.0f; }

    Engine::GameObject* holder = nullptr;
};

}  // namespace TweenTestSupport
