/*
 * Checks the pausable timer manager by stepping the engine frame by frame and counting callback
 * runs. Timers join a list that the manager walks once a frame, adding the frame's time and firing
 * those that reach their duration. Callers keep handles that pause, resume or query a timer and
 * still answer after it has left the list. The tests pin the exact firing frame, what happens when
 * callbacks throw or edit the list mid-walk, and what drops a timer unfired: removal, a reset, a
 * second Initialize or the death of its owner.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/Engine.h"

using namespace Engine;
using TulverminkRemaster::Services::PausableTimer;
using TulverminkRemaster::Services::PausableTimerManager;

namespace {

// The manager has already run one frame when a test body starts, so the first Step after
// AddNewTimer is the one that first advances the new timer.
class PausableTimerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = GameObject::Create("Timers")->AddComponent<PausableTimerManager>();
        manager->Initialize();
        Step();  // the manager's first frame starts it
    }
    PausableTimerManager* manager = nullptr;
};

TEST_F(PausableTimerTest, FiresOnTheFrameItsFloatSumReachesTheDuration) {
    // Durations that fall between frames pin the frame exactly; 1.0 s needs 61 frames because the
    // float sum of sixty 1/60 steps is just below 1.
    struct Row {
        float duration;
        int firesOnUpdate;
    };
    // For 0.11 s, six frames of 1/60 s give 0.1 and the seventh gives about 0.117, so the timer
    // fires on update 7.
    for (Row row : {Row{0.0f, 1}, Row{0.05f, 3}, Row{0.11f, 7}, Row{1.0f, 61}}) {
        int firedAt = -1;
        int updates = 0;
        manager->AddNewTimer([&] { firedAt = updates; }, row.duration);
        // The callback reads `updates` through its reference, so the counter must live outside the
        // loop and hold the current frame's number while Step runs. The limit of 70 ends the loop
        // if the timer never fires.
        for (updates = 1; updates <= 70 && firedAt < 0; ++updates) Step();
        EXPECT_EQ(firedAt, row.firesOnUpdate) << "duration " << row.duration;
        EXPECT_EQ(manager->TimerCount(), 0);
    }
}

TEST_F(PausableTimerTest, LongFrameFiresOnceAndEveryTimerAdvancesEachFrame) {
    std::vector<std::string> fired;
    auto a = manager->AddNewTimer([&] { fired.push_back("a"); }, 0.1f);
    auto b = manager->AddNewTimer([&] { fired.push_back("b"); }, 0.1f);
    auto c = manager->AddNewTimer([&] { fired.push_back("c"); }, 10.0f);
    // One frame of 0.5 s spans the 0.1 s duration five times over, yet a timer fires once and
    // leaves the list.
    Step(1, 0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(a.IsFinished());
    EXPECT_TRUE(b.IsFinished());
    EXPECT_FLOAT_EQ(c.CurrentTime(), 0.5f);  // advanced in the same frame, behind the two that fired
    Step(3, 0.5f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(PausableTimerTest, ThrowingCallbackFiresOnceAndDoesNotStopTheWalk) {
    int throws = 0;
    manager->AddNewTimer([&] {
        ++throws;
        throw std::runtime_error("timer failed");
    }, 0.0f);
    // Added behind the throwing timer, so its time shows whether the walk went on: had the
    // exception ended the first frame's walk, it would read 2/60 instead of 3/60.
    auto plain = manager->AddNewTimer([] {}, 10.0f);
    Step(3);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(log.Count("timer failed"), 1);
    EXPECT_NEAR(plain.CurrentTime(), 3.0f / 60.0f, 1e-6f);
}

TEST_F(PausableTimerTest, PauseResumeAndResetRules) {
    int fired = 0;
    auto own = manager->AddNewTimer([&] { ++fired; }, 0.05f);
    auto other = manager->AddNewTimer([&] { ++fired; }, 0.05f);
    own.Pause();
    Step(5);
    EXPECT_EQ(fired, 1);  // only `other`
    EXPECT_TRUE(other.IsFinished());
    EXPECT_TRUE(own.IsPaused());
    EXPECT_FLOAT_EQ(own.CurrentTime(), 0.0f);

    manager->PauseAllTimers();
    manager->ResumeAllTimers();  // also clears the owner's own pause
    EXPECT_FALSE(own.IsPaused());
    // The paused timer kept its time at 0, so it needs its full three frames of 1/60 s to reach
    // 0.05 s.
    Step(3);
    EXPECT_EQ(fired, 2);

    auto p1 = manager->AddNewTimer([&] { ++fired; }, 0.01f);
    auto p2 = manager->AddNewTimer([&] { ++fired; }, 0.01f);
    p1.Pause();
    manager->PauseAllTimers();
    // The reset drops paused timers too, so the resume that follows has nothing to bring back and
    // the count stays at 2.
    manager->ResetSystem();
    manager->ResumeAllTimers();
    Step(5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(manager->TimerCount(), 0);
    // Handles of dropped timers do nothing.
    p2.Resume();
    manager->RemoveTimer(p2);
    EXPECT_FALSE(p2.IsValid());
    // A dropped timer reads as finished although its callback never ran, so IsFinished alone
    // doesn't prove that it fired.
    EXPECT_TRUE(p2.IsFinished());
}

TEST_F(PausableTimerTest, PauseDoesNotNest) {
    int fired = 0;
    auto t = manager->AddNewTimer([&] { ++fired; }, 0.0f);
    t.Pause();
    t.Pause();
    // One resume undoes both pauses.
    t.Resume();
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(PausableTimerTest, CallbacksMayAddAndRemoveTimersDuringTheWalk) {
    std::vector<std::string> order;
    // The handles are declared first because the callback captures them by reference; it runs only
    // in Step, after `self` and `victim` have been assigned.
    PausableTimer victim;
    PausableTimer self;
    float addedTimeAfterFirstFrame = -1;
    PausableTimer added;
    self = manager->AddNewTimer([&] {
        order.push_back("self");
        manager->RemoveTimer(self);  // removes itself while firing, like ending a crouch
        manager->RemoveTimer(victim);
        added = manager->AddNewTimer([&] { order.push_back("added"); }, 0.0f);
    }, 0.0f);
    // Due in the same frame but later in the list, so it is removed before the walk reaches it.
    victim = manager->AddNewTimer([&] { order.push_back("victim"); }, 0.0f);
    auto behind = manager->AddNewTimer([&] { order.push_back("behind"); }, 0.0f);
    Step();
    addedTimeAfterFirstFrame = added.CurrentTime();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "behind"}));
    EXPECT_FLOAT_EQ(addedTimeAfterFirstFrame, 0.0f);  // joined the end, not advanced this frame
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "behind", "added"}));
    (void)behind;
}

TEST_F(PausableTimerTest, ReinitializingEmptiesTheListAndADuplicateDestroysItself) {
    int fired = 0;
    manager->AddNewTimer([&] { ++fired; }, 0.0f);
    // Initializing the same manager again is no duplicate: it logs no error, but drops the timer
    // that was due on the next frame.
    manager->Initialize();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Step();
    EXPECT_EQ(fired, 0);

    auto* second = GameObject::Create("Timers2")->AddComponent<PausableTimerManager>();
    // The Ref turns false once the component is destroyed, which the raw pointer could not show.
    Ref<PausableTimerManager> secondRef = second;
    second->Initialize();
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
    EXPECT_EQ(PausableTimerManager::Instance(), manager);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PausableTimerManager::Instance(), manager);
}

TEST_F(PausableTimerTest, TimersStopAtTimeScaleZeroAndSurviveSceneChanges) {
    SceneManager::RegisterScene(1, "Other", [](Scene&) {});
    int fired = 0;
    manager->AddNewTimer([&] { ++fired; }, 0.05f);
    Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene(1);
    // Three frames cover the 0.05 s, as no time was gained at scale zero; the timer was added
    // before the scene change and must still fire after it.
    Step(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(PausableTimerManager::Instance(), manager);
}

}  // namespace

namespace {

TEST_F(PausableTimerTest, TimerBoundToAnOwnerIsDroppedUnfiredOnceTheOwnerIsDestroyed) {
    GameObject* owner = GameObject::Create("Owner");
    GameObject* other = GameObject::Create("Other");
    int ownerFired = 0;
    int otherFired = 0;
    auto dropped = manager->AddNewTimer([&] { ++ownerFired; }, 0.1f, owner);
    // The control: same duration, but its owner lives, so its firing proves that the eleven frames
    // were long enough for the dropped timer too.
    manager->AddNewTimer([&] { ++otherFired; }, 0.1f, other);
    Step();
    Destroy(owner);
    Step(10);
    EXPECT_EQ(ownerFired, 0);
    EXPECT_EQ(otherFired, 1);
    EXPECT_FALSE(dropped.IsValid());
    EXPECT_EQ(manager->TimerCount(), 0);
}

}  // namespace
