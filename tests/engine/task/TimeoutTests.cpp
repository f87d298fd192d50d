/*
 * Races coroutines against a time limit on stepped frames: the wait hands on the task's result or
 * exception if it ends in time, and otherwise fails with TimeoutError while the task carries on.
 */
#include <stdexcept>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"
#include "engine/task/Timeout.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

using TimeoutTest = EngineTest;

// The flag is held by reference across the suspensions, so the caller's variable must outlive the
// task.
Task<int> AnswerAfter(int frames, bool& finished) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    finished = true;
    co_return 7;
}

Task<void> FailAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error("broke");
}

TEST_F(TimeoutTest, AnAnswerInTimeGivesItsResultOrItsFailure) {
    bool finished = false;
    auto wait = WithTimeoutUnscaled(AnswerAfter(3, finished), 1.0);
    Step(3);
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Result(), 7);

    auto failing = WithTimeoutUnscaled(FailAfter(2), 1.0);
    Step(2);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TimeoutTest, TimeIsUpAfterTheUnscaledSecondsAndTheTaskRunsOn) {
    Time::SetTimeScale(0);  // a frozen game does not stop the clock
    bool finished = false;
    auto wait = WithTimeoutUnscaled(AnswerAfter(1300, finished), 20.0);
    // At 60 frames a second, 20 seconds are 1200 frames: 1199 leave the wait open, the next one
    // ends it, and 100 more bring the task to its 1300.
    Step(1199);
    EXPECT_FALSE(wait.IsCompleted());
    Step();
    ASSERT_TRUE(wait.IsFaulted());
    EXPECT_THROW(wait.Result(), TimeoutError);
    EXPECT_FALSE(finished);
    Step(100);
    EXPECT_TRUE(finished);
}

}  // namespace
