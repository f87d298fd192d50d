/*
 * Checks that WhenAll ends together with its slowest task and reports one failure, chosen by
 * argument position and not by time. After and ValueAfter make tasks with a known length, and
 * Outcome awaits the combined task and turns its end into an error text and a frame number. The
 * main test runs one table through both the vector form and the argument-list form, which must
 * agree.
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

// The text is taken by value because the coroutine uses it after its waits, when a temporary
// passed by the caller would be gone. An empty text means success. With 0 frames the exception is
// raised during the call, but is kept in the task until it is awaited.
Task<> After(int frames, std::string failure) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    if (!failure.empty()) throw std::runtime_error(failure);
}

Task<int> ValueAfter(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return frames;
}

// Owns the combined task for as long as it waits. If that task is already complete, everything
// here runs inside the call and frame is the current one.
Task<> Outcome(Task<> all, std::string& error, std::int64_t& frame) {
    try {
        co_await all;
        error = "none";
    } catch (const std::exception& e) {
        error = e.what();
    }
    frame = Time::frameCount();
}

class WhenAllTest : public EngineTest {};

TEST_F(WhenAllTest, CompletesWhenTheLastFinishesAndRethrowsTheFirstFailureInArgumentOrder) {
    struct Row {
        // Three parallel entries per task: its length in frames and its failure text. The expected
        // frame is the largest length, even when a task fails sooner: lengths 2, 1, 3 with
        // failures in frames 2 and 1 still end in frame 3.
        int frames[3];
        const char* failures[3];
        std::int64_t frame;
        const char* error;
    };
    const Row rows[] = {
        {{0, 0, 0}, {"", "", ""}, 0, "none"},      // all done already: same frame, no suspension
        {{1, 3, 2}, {"", "", ""}, 3, "none"},
        {{2, 1, 3}, {"a", "b", ""}, 3, "a"},       // b failed first in time, a comes first in order
        {{0, 2, 1}, {"", "", "c"}, 2, "c"},
        {{0, 0, 0}, {"", "b", "c"}, 0, "b"},
    };
    for (const bool vectorForm : {false, true}) {
        for (const Row& row : rows) {
            // Puts the frame count back to 0, so the table can give absolute frame numbers.
            Application::ResetForTests();
            log.Clear();
            Task<> all;
            if (vectorForm) {
                std::vector<Task<>> tasks;
                for (int i = 0; i < 3; ++i) tasks.push_back(After(row.frames[i], row.failures[i]));
                all = WhenAll(std::move(tasks));
            } else {
                all = WhenAll(After(row.frames[0], row.failures[0]), After(row.frames[1], row.failures[1]),
                              After(row.frames[2], row.failures[2]));
            }
            std::string error;
            std::int64_t frame = -1;
            Task<> outcome = Outcome(std::move(all), error, frame);
            Step(5);
            EXPECT_EQ(frame, row.frame) << "vector " << vectorForm << " row " << (&row - rows);
            EXPECT_EQ(error, row.error) << "vector " << vectorForm << " row " << (&row - rows);
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the failures were observed by WhenAll";
        }
    }
}

TEST_F(WhenAllTest, AcceptsTasksOfDifferentTypes) {
    std::string error;
    std::int64_t frame = -1;
    // Mixes Task<int> and Task<> in one call. The result is a plain Task<>, so the values are not
    // passed on, and it ends with the longest member, in frame 2.
    Task<> outcome = Outcome(WhenAll(ValueAfter(2), After(1, ""), ValueAfter(0)), error, frame);
    Step(3);
    EXPECT_EQ(error, "none");
    EXPECT_EQ(frame, 2);
}

}  // namespace
