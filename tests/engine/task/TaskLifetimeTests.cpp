/*
 * Checks when a coroutine's frame is freed and its code stops for good: on scene unload, Destroy,
 * deactivation, an explicit stop or an engine reset. Coroutines that are members of a component
 * belong to that component, while free ones have no owner unless Tasks::Run or a routine gives
 * them one. The tests pass local counters by reference into the coroutines, move the engine on
 * with Step, and then compare ticks, freed frames, pending waits and logged errors. FrameProbe
 * supplies the freed-frame count, so a frame that is merely suspended can be told from one that is
 * gone.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// Lives in a coroutine frame: counts the frame's destruction.
struct FrameProbe {
    // A reference, because the count has to be readable after the frame that holds the probe no
    // longer exists.
    int& destroyed;
    ~FrameProbe() { ++destroyed; }
};

// The loop has no exit, so the probe's destructor can run only when the frame is destroyed from
// outside. The body runs up to the first NextFrame inside the call, which is why ticks is still 0
// until the next frame.
Task<> FreeLoop(int& ticks, int& destroyed) {
    FrameProbe probe{destroyed};
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

class Worker : public Component {
public:
    // Same body as FreeLoop, but being a member of a component ties the coroutine to that Worker
    // with no further call. The two references are stored in the frame, so the caller's variables
    // must outlive it.
    Task<> Loop(int& ticks, int& destroyed) {
        FrameProbe probe{destroyed};
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

class Watcher : public Component {
public:
    // Awaits a coroutine that belongs to another component. When the worker dies this frame is
    // still alive, so the await ends with OperationCanceledException, and the frame number of that
    // moment is recorded. If nothing is canceled, canceledAt keeps the caller's value.
    Task<> Watch(Worker& worker, int& ticks, int& destroyed, std::int64_t& canceledAt) {
        try {
            co_await worker.Loop(ticks, destroyed);
        } catch (const OperationCanceledException&) {
            canceledAt = Time::frameCount();
        }
    }
};

class TaskLifetimeTest : public EngineTest {
protected:
    // Scene 1 holds the one worker and scene 2 is empty, so loading scene 2 removes the worker
    // without making another. The Step is needed before the lookup because the new scene has to
    // become active first; it also makes the clock read frame 1 when a test body begins.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene(1, "first", [](Scene& s) { GameObject::Create("worker", &s)->AddComponent<Worker>(); });
        SceneManager::RegisterScene(2, "second", [](Scene&) {});
        SceneManager::LoadScene(1);
        Step();
        worker = SceneManager::GetActiveScene()->GetRootGameObjects().at(0)->GetComponent<Worker>();
    }
    // Points into scene 1 and is not cleared on unload, so a test that looks at the worker
    // afterwards must take a Ref beforehand.
    Worker* worker = nullptr;
};

// Runs the same timeline for three ways of tying a loop to the worker: awaited by a component that
// survives the load, forgotten as a member coroutine, and a free coroutine handed to Tasks::Run
// with the worker as owner. SetUp is called again per case because the previous case has unloaded
// the worker's scene.
TEST_F(TaskLifetimeTest, TasksOfAnUnloadedScenesObjectNeverRunAgain) {
    enum class How { AwaitedByPersistentObject, MemberForgotten, FreeCoroutineRunWithOwner };
    for (const How how : {How::AwaitedByPersistentObject, How::MemberForgotten, How::FreeCoroutineRunWithOwner}) {
        SetUp();
        GameObject* watcherObject = GameObject::Create("watcher");
        // Without this the watcher would be unloaded together with the worker, and nobody would be
        // left to catch the cancellation.
        SceneManager::DontDestroyOnLoad(watcherObject);
        auto* watcher = watcherObject->AddComponent<Watcher>();
        Ref<Worker> workerRef = worker;
        int ticks = 0;
        int destroyed = 0;
        std::int64_t canceledAt = -1;
        switch (how) {
            case How::AwaitedByPersistentObject:
                watcher->Watch(*worker, ticks, destroyed, canceledAt).Forget();
                break;
            case How::MemberForgotten: worker->Loop(ticks, destroyed).Forget(); break;
            case How::FreeCoroutineRunWithOwner: Tasks::Run(*worker, FreeLoop(ticks, destroyed)); break;
        }
        Step(2);
        EXPECT_EQ(ticks, 2);
        SceneManager::LoadScene(2);
        Step();
        EXPECT_EQ(ticks, 3) << "the owner lives until the end of the frame that unloads it";
        EXPECT_FALSE(workerRef);
        Step(4);
        EXPECT_EQ(ticks, 3) << "no code after the pending NextFrame ran";
        EXPECT_EQ(destroyed, 1) << "the frame was dropped";
        // SetUp's step is frame 1, Step(2) reaches frame 3 and the unloading step is frame 4. The
        // worker is freed at the end of frame 4, so the watcher sees the cancellation in frame 5.
        // The other two cases have no awaiter and keep -1.
        EXPECT_EQ(canceledAt, how == How::AwaitedByPersistentObject ? 5 : -1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a cancellation is not an unobserved failure";
        EXPECT_EQ(Tasks::PendingWaitCount(), 0u);
    }
}

Task<> CountFrames(int frames, int& steps) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++steps;
    }
}

class AwaitsAnUnownedChild : public Component {
public:
    Task<> Run(int& steps, bool& after) {
        co_await CountFrames(3, steps);
        after = true;
    }
};

// Ownership does not pass down an await here: CountFrames is a free coroutine, so it goes on after
// the component awaiting it is destroyed. One step comes before the Destroy and two more are
// counted after it, giving 3, yet the line after the await never runs.
TEST_F(TaskLifetimeTest, UnownedChildOfADestroyedOwnerRunsToItsEnd) {
    auto* owner = GameObject::Create("owner")->AddComponent<AwaitsAnUnownedChild>();
    int steps = 0;
    bool after = false;
    owner->Run(steps, after).Forget();
    Step();
    Destroy(owner->gameObject());
    Step(5);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(after) << "the owner's coroutine never resumes";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

Task<> ProbedWait(int& destroyed, bool& after) {
    FrameProbe probe{destroyed};
    co_await WaitSeconds(1.0);
    after = true;
}

// Holds a probe of its own and awaits a child that holds another, so dropping this one chain adds
// 2 to destroyed.
Task<> ProbedParent(int& destroyed, bool& after) {
    FrameProbe probe{destroyed};
    co_await ProbedWait(destroyed, after);
    after = true;
}

TEST_F(TaskLifetimeTest, ResetDropsPendingCoroutinesWithoutRunningThem) {
    int destroyed = 0;
    bool after = false;
    ProbedWait(destroyed, after).Forget();
    ProbedParent(destroyed, after).Forget();
    Task<> held = ProbedWait(destroyed, after);
    Application::ResetForTests();
    // The forgotten wait gives 1 and the forgotten parent with its child gives 2, which makes 3.
    // The fourth frame is still owned by held: it is already canceled, but is freed only when the
    // handle is overwritten.
    EXPECT_EQ(destroyed, 3) << "forgotten frames are freed at once";
    EXPECT_TRUE(held.IsCanceled());
    held = {};
    EXPECT_EQ(destroyed, 4);
    // At 60 frames a second the one-second waits would have ended by frame 60, so 120 frames show
    // that nothing is left to wake.
    Step(120);
    EXPECT_FALSE(after);
    EXPECT_EQ(Tasks::PendingWaitCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Routines

Task<> Pause(int& helperSteps) {
    co_await NextFrame();
    ++helperSteps;
    co_await NextFrame();
}

class Blinker : public Component {
public:
    // One blink takes two frames, because Pause waits twice. After 5 steps the helper has counted
    // in frames 1, 3 and 5 and blinks has grown in frames 2 and 4, hence 2 blinks and 3 helper
    // steps.
    Task<> Blink(int& blinks, int& helperSteps, int& destroyed) {
        FrameProbe probe{destroyed};
        for (;;) {
            co_await Pause(helperSteps);  // unowned: it stops with the routine
            ++blinks;
        }
    }
};

TEST_F(TaskLifetimeTest, RoutineStopsWithItsObjectOrWhenStopped) {
    enum class Stop { Deactivate, DeactivateParent, DestroyComponent, DestroyObject, Handle, StopAll };
    for (const Stop stop : {Stop::Deactivate, Stop::DeactivateParent, Stop::DestroyComponent, Stop::DestroyObject,
                            Stop::Handle, Stop::StopAll}) {
        Application::ResetForTests();
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("blinker");
        go->transform()->SetParent(parent->transform());
        auto* blinker = go->AddComponent<Blinker>();
        int blinks = 0, helperSteps = 0, destroyed = 0;
        const RoutineHandle handle = Routines::Start(*blinker, &Blinker::Blink, blinker, blinks, helperSteps, destroyed);
        ASSERT_TRUE(handle.IsRunning());
        Step(5);
        EXPECT_EQ(blinks, 2);
        EXPECT_EQ(helperSteps, 3);
        switch (stop) {
            case Stop::Deactivate: go->SetActive(false); break;
            case Stop::DeactivateParent: parent->SetActive(false); break;
            case Stop::DestroyComponent: Destroy(blinker); break;
            case Stop::DestroyObject: Destroy(go); break;
            case Stop::Handle: handle.Stop(); break;
            case Stop::StopAll: Routines::StopAll(*blinker); break;
        }
        // Destroy takes effect at the end of a frame, so the routine still runs right after the
        // call and gets one more resumption: frame 6 ends the pending Pause and raises blinks to
        // 3. The other four ways stop it at once.
        const bool destroyedAtEndOfFrame = stop == Stop::DestroyComponent || stop == Stop::DestroyObject;
        EXPECT_EQ(handle.IsRunning(), destroyedAtEndOfFrame);
        Step();
        if (destroyedAtEndOfFrame) {
            // The owner still lives in the frame of the Destroy call.
            EXPECT_EQ(blinks, 3);
            EXPECT_EQ(helperSteps, 3);
        }
        // Taken after the extra step, so that the last blink of the Destroy cases is part of the
        // baseline.
        const int blinksAtStop = blinks, helperStepsAtStop = helperSteps;
        Step();
        // Turning the object back on must not revive a routine that deactivation stopped. The 6
        // frames that follow would be enough for three more blinks.
        if (stop == Stop::Deactivate) go->SetActive(true);
        if (stop == Stop::DeactivateParent) parent->SetActive(true);
        Step(6);
        EXPECT_EQ(blinks, blinksAtStop) << static_cast<int>(stop);
        EXPECT_EQ(helperSteps, helperStepsAtStop) << "the awaited helper stopped too";
        EXPECT_EQ(destroyed, 1) << static_cast<int>(stop);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(Tasks::PendingWaitCount(), 0u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// Start takes a callable here, which shows that on an inactive object the coroutine is not even
// created: the lambda is never called and one error is logged. An inactive parent counts the same
// as an inactive object.
TEST_F(TaskLifetimeTest, RoutineOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    for (const bool parentInactive : {false, true}) {
        Application::ResetForTests();
        log.Clear();
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("blinker");
        go->transform()->SetParent(parent->transform());
        auto* blinker = go->AddComponent<Blinker>();
        (parentInactive ? parent : go)->SetActive(false);
        bool called = false;
        int blinks = 0, helperSteps = 0, destroyed = 0;
        const RoutineHandle handle = Routines::Start(*blinker, [&] {
            called = true;
            return blinker->Blink(blinks, helperSteps, destroyed);
        });
        EXPECT_FALSE(called);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(log.Count("Coroutine couldn't be started because the game object is inactive"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        Step(3);
        EXPECT_EQ(helperSteps, 0);
    }
}

class Sequencer : public Component {
public:
    // Throws after its first wait, so the failure arises inside a later frame and cannot reach the
    // code that called Start.
    Task<> Sequence(std::vector<std::string>& events) {
        events.push_back("begin");
        co_await NextFrame();
        events.push_back("frame " + std::to_string(Time::frameCount()));
        throw std::runtime_error("sequence broke");
    }
};

TEST_F(TaskLifetimeTest, RoutineRunsToItsFirstWaitInsideStartAndLogsItsFailure) {
    auto* sequencer = GameObject::Create("s")->AddComponent<Sequencer>();
    std::vector<std::string> events;
    const std::int64_t start = Time::frameCount();
    const RoutineHandle handle = Routines::Start(*sequencer, [&] { return sequencer->Sequence(events); });
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "frame " + std::to_string(start + 1)}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count("sequence broke"), 1);
}

}  // namespace
