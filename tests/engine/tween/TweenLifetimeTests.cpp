/*
 * Checks how tweens end when their target goes away: by destroying it, by a scene switch or by an
 * engine reset. A Probe keeps the counts outside the target, so late writes and completions can
 * still be seen after the target is gone. In each test the tweens must stop without running
 * OnComplete, apart from one whose target persists across scenes.
 */
#include <gtest/gtest.h>

#include "TweenTest.h"

using namespace Engine;
using TweenTestSupport::Probe;

namespace {

class TweenLifetimeTest : public TweenTestSupport::TweenTest {};

struct Widget : Component {};

// Destroys its object during Update, before the tween phase of the same frame.
struct SelfDestroyer : Component {
    // Set by the test after some frames, so the destruction falls in a chosen frame.
    bool armed = false;
    void Update() override {
        if (armed) Destroy(gameObject());
    }
};

TEST_F(TweenLifetimeTest, DestroyedTargetGetsNoWritesAndNoOnCompleteAfterItsFrame) {
    enum class What { Component, ItsObject, ItsParent, DuringUpdate };
    for (What what : {What::Component, What::ItsObject, What::ItsParent, What::DuringUpdate}) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(parent->transform());
        auto* widget = child->AddComponent<Widget>();
        auto* destroyer = child->AddComponent<SelfDestroyer>();
        Probe p;
        // This tween is bound to the component and the next one to the transform, so destroying
        // the component alone ends just this one.
        Tween t = FloatTo(p, 1.0f, Frames(10), widget);
        Tween move = Tweens::LocalMove(child->transform(), Vector3::one(), Frames(10));
        Step(3);
        const int writes = p.writes;
        switch (what) {
            case What::Component: Destroy(widget); break;
            case What::ItsObject: Destroy(child); break;
            case What::ItsParent: Destroy(parent); break;
            case What::DuringUpdate: destroyer->armed = true; break;
        }
        Step();  // marked objects keep working until the end of the frame
        EXPECT_EQ(p.writes, writes + 1) << static_cast<int>(what);
        // 3 + 1 + 20 frames exceed the length of 10, so a tween that outlived its target would
        // have written more and completed.
        Step(20);
        EXPECT_EQ(p.writes, writes + 1) << static_cast<int>(what);
        EXPECT_EQ(p.completions, 0) << static_cast<int>(what);
        EXPECT_FALSE(t.IsActive()) << static_cast<int>(what);
        if (what != What::Component) {
            EXPECT_FALSE(move.IsActive()) << static_cast<int>(what);
        } else {
            // Here only the component was destroyed, so its objects are removed now and do not
            // stay for the next checks.
            Destroy(parent);
        }
        Step();
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, UnloadingTheSceneStopsItsTweensWithoutCompleting) {
    Transform* mover = nullptr;
    SceneManager::RegisterScene(0, "First", [&](Scene&) { mover = GameObject::Create("mover")->transform(); });
    SceneManager::RegisterScene(1, "Second", [](Scene&) { GameObject::Create("other"); });
    SceneManager::LoadScene(0);
    Step();
    // The scene's setup function has run by the end of that step and filled in the pointer.
    ASSERT_NE(mover, nullptr);

    GameObject* keeper = GameObject::Create("keeper");
    // Lets this object, and so the tween bound to it, outlive the switch.
    SceneManager::DontDestroyOnLoad(keeper);
    Probe inScene, persistent;
    Tween t = FloatTo(inScene, 1.0f, Frames(30), mover);
    Tween move = Tweens::LocalMove(mover, Vector3{0, 5, 0}, Frames(30));
    FloatTo(persistent, 1.0f, Frames(30), keeper);
    Step(10);
    SceneManager::LoadScene(1);
    Step();  // the switch happens at the end of this frame
    const int writes = inScene.writes;
    // Takes the total past 30 frames: the persistent tween completes, and the other would have too
    // had it survived.
    Step(40);
    EXPECT_EQ(inScene.writes, writes);
    EXPECT_EQ(inScene.completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(persistent.completions, 1);
    EXPECT_FLOAT_EQ(persistent.value, 1.0f);
}

TEST_F(TweenLifetimeTest, ResetForTestsKillsEverythingWithoutCallbacks) {
    Probe p;
    Tween t = FloatTo(p, 1.0f, 1.0f);
    // The appended tween drives the same probe, so a callback from either would show in the one
    // completion count below.
    Tweens::CreateSequence().Append(FloatTo(p, 2.0f, 1.0f));
    Step(2);
    Application::ResetForTests();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(p.completions, 0);
}

}  // namespace
