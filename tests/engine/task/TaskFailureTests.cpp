/*
 * Follows failures and cancellations from the point where they arise inside a coroutine to whoever
 * observes them. An exception is stored in the task and rethrown by co_await or Result; if nobody
 * looks, it goes to the unobserved failure handler, which writes to the log by default.
 * Cancellation travels the same way but leaves no error behind. Several tests reset the
 * application between rows so that the expected frame numbers start from zero again.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

enum class FailAt { BeforeFirstWait, AfterFirstWait, InPredicate };

// Throws before any suspension, after one frame, or from inside the polled predicate once frame 2
// is reached. The message is a parameter and so lives in the coroutine frame, which is why the
// predicate may hold it by reference while the wait is pending.
Task<int> Fails(FailAt at, std::string message) {
    if (at == FailAt::AfterFirstWait) co_await NextFrame();
    if (at == FailAt::InPredicate)
        co_await WaitUntil([&] {
            if (Time::frameCount() >= 2) throw std::runtime_error(message);
            return false;
        });
    throw std::runtime_error(message);
}

// Owns the child and notes the frame in which its failure arrives, which is what the tests
// compare.
Task<> CatchInto(Task<int> child, std::string& caught, std::int64_t& frame) {
    try {
        (void)co_await child;
    } catch (const std::exception& e) {
        caught = e.what();
        frame = Time::frameCount();
    }
}

class TaskFailureTest : public EngineTest {};

TEST_F(TaskFailureTest, FailureIsCarriedToTheAwaiterAndNeverEscapesTheCall) {
    struct Row {
        FailAt at;
        std::int64_t frame;
    };
    for (const Row row : {Row{FailAt::BeforeFirstWait, 0}, Row{FailAt::AfterFirstWait, 1}, Row{FailAt::InPredicate, 2}}) {
        Application::ResetForTests();
        Task<int> child;
        // Even a throw before the first wait must end up in the task and not in the caller, since
        // the body starts running inside this call.
        EXPECT_NO_THROW(child = Fails(row.at, "boom"));
        std::string caught;
        // Frame 0 is a valid result here, so -1 marks a failure that never arrived.
        std::int64_t frame = -1;
        Task<> parent = CatchInto(std::move(child), caught, frame);
        Step(3);
        EXPECT_TRUE(parent.IsCompletedSuccessfully());
        EXPECT_EQ(caught, "boom");
        EXPECT_EQ(frame, row.frame);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "an observed failure is not logged";
    }
}

TEST_F(TaskFailureTest, ResultRethrowsForCodeOutsideCoroutines) {
    Task<int> failed = Fails(FailAt::BeforeFirstWait, "bad");
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW((void)failed.Result(), std::runtime_error);
    Task<int> running = Fails(FailAt::AfterFirstWait, "later");
    // Asking a running task for its result is an error of its own kind. std::logic_error and
    // std::runtime_error are unrelated types, so neither check can pass on the other's exception.
    EXPECT_THROW((void)running.Result(), std::logic_error);
    Step();
    EXPECT_THROW((void)running.Result(), std::runtime_error);
    // Dropping a failed task whose error nobody has seen would log it, so a silent log shows that
    // Result counts as having looked.
    failed = {};
    running = {};
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Forgetting a task and simply dropping it must end the same way, whether it has already failed or
// fails later. Each row uses its own description as the message, so the log can be searched for
// exactly that failure.
TEST_F(TaskFailureTest, UnobservedFailureIsLoggedOnceAtErrorLevel) {
    struct Row {
        const char* how;
        FailAt at;
        bool forget;
    };
    const Row rows[] = {
        {"forgotten, fails later", FailAt::AfterFirstWait, true},
        {"forgotten after failing in the call", FailAt::BeforeFirstWait, true},
        {"dropped after failing in the call", FailAt::BeforeFirstWait, false},
        {"dropped while running, fails later", FailAt::AfterFirstWait, false},
    };
    for (const Row& row : rows) {
        log.Clear();
        {
            Task<int> task = Fails(row.at, row.how);
            if (row.forget) task.Forget();
        }
        Step(3);
        EXPECT_EQ(log.Count(row.how), 1) << row.how;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << row.how;
    }
}

// The replacement handler captures nothing, so it hands over its results through this global,
// which the test clears first.
std::vector<std::string> g_handled;

TEST_F(TaskFailureTest, UnobservedFailureHandlerCanBeReplacedAndIsResetBetweenTests) {
    g_handled.clear();
    Tasks::SetUnobservedFailureHandler([](std::exception_ptr failure) {
        // A std::exception_ptr gives no direct access to its exception; rethrowing it is the way
        // to read the message.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            g_handled.emplace_back(e.what());
        }
    });
    Fails(FailAt::AfterFirstWait, "to the handler").Forget();
    Step();
    EXPECT_EQ(g_handled, std::vector<std::string>{"to the handler"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Application::ResetForTests();
    Fails(FailAt::BeforeFirstWait, "to the log").Forget();
    // No Step is needed, because the task has already failed when Forget is called. The list still
    // holding one entry shows that the reset removed the replaced handler.
    EXPECT_EQ(log.Count("to the log"), 1);
    EXPECT_EQ(g_handled.size(), 1u);
}

enum class WaitKind { NextFrames, Seconds, UnscaledSeconds, Until };

// Repeats one kind of wait until it is cancelled. In the few frames a test runs, the 100 second
// waits and the false predicate never finish, so only NextFrames adds to resumes.
Task<> WaitCancellable(WaitKind kind, CancellationToken token, int& resumes, std::int64_t& canceledAt) {
    try {
        for (;;) {
            switch (kind) {
                case WaitKind::NextFrames: co_await NextFrame(token); break;
                case WaitKind::Seconds: co_await WaitSeconds(100.0, token); break;
                case WaitKind::UnscaledSeconds: co_await WaitSecondsUnscaled(100.0, token); break;
                case WaitKind::Until: co_await WaitUntil([] { return false; }, token); break;
            }
            ++resumes;
        }
    } catch (const OperationCanceledException&) {
        canceledAt = Time::frameCount();
        // A cancelled wait resumes in the task phase. When the token was cancelled beforehand, the
        // exception is thrown directly in the test body, outside a frame, where the phase reads
        // EndOfFrame.
        EXPECT_EQ(Application::CurrentPhase(), Application::InFrame() ? FramePhase::Tasks : FramePhase::EndOfFrame);
    }
}

TEST_F(TaskFailureTest, CancellingATokenEndsTheWaitInTheNextTaskPhase) {
    struct Row {
        WaitKind kind;
        int resumesBeforeCancel;
    };
    for (const Row row : {Row{WaitKind::NextFrames, 3}, Row{WaitKind::Seconds, 0}, Row{WaitKind::UnscaledSeconds, 0},
                          Row{WaitKind::Until, 0}}) {
        Application::ResetForTests();
        CancellationSource source;
        int resumes = 0;
        std::int64_t canceledAt = -1;
        Task<> task = WaitCancellable(row.kind, source.Token(), resumes, canceledAt);
        Step(3);
        source.Cancel();
        EXPECT_EQ(canceledAt, -1) << "the wait ends in the task phase, not inside Cancel";
        Step(3);
        // Three steps end in frame 3, the cancel falls between frames, and the wait throws in
        // frame 4.
        EXPECT_EQ(canceledAt, 4);
        EXPECT_EQ(resumes, row.resumesBeforeCancel) << "no code after the cancelled wait ran";
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // A cancelled wait must also be taken off the pending list, even one that had almost 100
        // seconds left.
        EXPECT_EQ(Tasks::PendingWaitCount(), 0u);
    }
}

TEST_F(TaskFailureTest, AlreadyCancelledTokenFailsTheWaitWithoutSuspending) {
    for (const WaitKind kind : {WaitKind::NextFrames, WaitKind::Seconds, WaitKind::UnscaledSeconds, WaitKind::Until}) {
        CancellationSource source;
        source.Cancel();
        int resumes = 0;
        std::int64_t canceledAt = -1;
        Task<> task = WaitCancellable(kind, source.Token(), resumes, canceledAt);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // No Step has run, so frame 0 means that the first wait threw inside the call.
        EXPECT_EQ(canceledAt, 0);
    }
}

Task<> AwaitUncaught(CancellationToken token) { co_await NextFrame(token); }

// One task is held and one forgotten, so the silent log covers both: a cancellation nobody catches
// is not treated as an unobserved failure.
TEST_F(TaskFailureTest, UncaughtCancellationCancelsTheTaskAndIsNotLogged) {
    CancellationSource source;
    Task<> held = AwaitUncaught(source.Token());
    AwaitUncaught(source.Token()).Forget();
    source.Cancel();
    Step();
    EXPECT_TRUE(held.IsCanceled());
    EXPECT_THROW(held.Result(), OperationCanceledException);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

Task<int> ShortWait(CancellationToken token) {
    co_await WaitSeconds(1.0 / 60.0, token);
    co_return 7;
}

// The wait lasts 1/60 of a second and is over after one Step. A later cancel must neither change
// the stored 7 nor log anything at any level.
TEST_F(TaskFailureTest, CancellingAfterCompletionDoesNothing) {
    CancellationSource source;
    Task<int> task = ShortWait(source.Token());
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    source.Cancel();
    Step(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
