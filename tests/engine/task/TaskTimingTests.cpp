/*
 * Pins down the exact frame and phase in which awaiting code resumes, for child tasks, NextFrame,
 * WaitSeconds and WaitUntil. The coroutines record Now() or the frame count into variables of the
 * test, and the test compares these with numbers counted from the frame where the wait began.
 * Waits are started both from the test body, which runs between frames, and from a component's
 * Update, since the two starting points could differ by a frame. One Step is one frame of 1/60
 * second.
 */
#include <optional>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

struct Mark {
    std::int64_t frame;
    FramePhase phase;
    // Defaulted so that single marks, vectors of marks and optional marks can be compared whole,
    // frame and phase together.
    bool operator==(const Mark&) const = default;
};

Mark Now() { return {Time::frameCount(), Application::CurrentPhase()}; }

// With frames at 0 the loop body never runs, so the task finishes inside the call without
// suspending. The result is derived from the argument, for example 3 gives 30, to show that the
// value reaches the parent.
Task<int> Child(int frames, std::vector<Mark>& marks) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    marks.push_back(Now());
    co_return frames * 10;
}

Task<> Parent(int childFrames, std::vector<Mark>& marks, int& value) {
    value = co_await Child(childFrames, marks);
    marks.push_back(Now());
}

class TaskTimingTest : public EngineTest {};

TEST_F(TaskTimingTest, ParentContinuesInTheFrameItsChildEnds) {
    struct Row {
        int childFrames;
    };
    for (const Row row : {Row{0}, Row{1}, Row{3}}) {
        Step(2);
        const std::int64_t start = Time::frameCount();
        std::vector<Mark> marks;
        // Row 0 yields the value 0, so the start value must be something else to show that the
        // assignment took place.
        int value = -1;
        Task<> parent = Parent(row.childFrames, marks, value);
        if (row.childFrames == 0) {
            // A child that never waits adds no frame: all of it ran inside the call.
            EXPECT_TRUE(parent.IsCompletedSuccessfully());
        } else {
            EXPECT_FALSE(parent.IsCompleted()) << row.childFrames;
            Step(row.childFrames);
        }
        ASSERT_TRUE(parent.IsCompletedSuccessfully()) << row.childFrames;
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].frame, start + row.childFrames);
        EXPECT_EQ(marks[1], marks[0]) << "the parent resumes inline, in the child's frame and phase";
        EXPECT_EQ(value, row.childFrames * 10);
    }
}

// Records count + 1 marks: one inside the call, before any wait, and one after each wait.
Task<> RecordNextFrames(int count, std::vector<Mark>& marks) {
    marks.push_back(Now());
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
        marks.push_back(Now());
    }
}

class StartsInUpdate : public Component {
public:
    explicit StartsInUpdate(std::vector<Mark>& marks) : _marks(marks) {}
    void Update() override {
        // The task is stored and tested so that the recording starts once. It stays valid after it
        // ends in frame 4; otherwise the Update of frame 5 would start again and add a fifth mark.
        if (!_task.IsValid()) _task = RecordNextFrames(3, _marks);
    }
    Task<> _task;

private:
    std::vector<Mark>& _marks;
};

TEST_F(TaskTimingTest, NextFrameAwaitedInUpdateResumesInEachNextFramesTaskPhase) {
    std::vector<Mark> marks;
    GameObject::Create("go")->AddComponent<StartsInUpdate>(marks);
    Step(5);
    // Frame 1 runs Start and the first Update, which begins the waits.
    const std::vector<Mark> expected = {
        {1, FramePhase::Update}, {2, FramePhase::Tasks}, {3, FramePhase::Tasks}, {4, FramePhase::Tasks}};
    EXPECT_EQ(marks, expected);
}

TEST_F(TaskTimingTest, NextFrameAwaitedInsideTheTaskPhaseWaitsForTheNextFrame) {
    std::vector<Mark> marks;
    // Each resumption (in a task phase) begins the next wait: never twice in one frame.
    Task<> task = RecordNextFrames(4, marks);
    Step(6);
    // The first mark is made by the test body before any Step, when the count is 0 and the phase
    // reads EndOfFrame. Four waits then use frames 1 to 4, and the two spare steps show that
    // nothing more is recorded.
    const std::vector<Mark> expected = {{0, FramePhase::EndOfFrame},
                                        {1, FramePhase::Tasks},
                                        {2, FramePhase::Tasks},
                                        {3, FramePhase::Tasks},
                                        {4, FramePhase::Tasks}};
    EXPECT_EQ(marks, expected);
}

// endFrame stays empty while the wait is pending, which lets a test tell "still waiting" from an
// end at any frame.
Task<> WaitAndMark(double seconds, bool unscaled, std::optional<std::int64_t>& endFrame) {
    if (unscaled)
        co_await WaitSecondsUnscaled(seconds);
    else
        co_await WaitSeconds(seconds);
    endFrame = Time::frameCount();
}

class StartsWaitInUpdate : public Component {
public:
    StartsWaitInUpdate(double seconds, std::optional<std::int64_t>& endFrame) : _seconds(seconds), _endFrame(endFrame) {}
    void Update() override {
        if (_startFrame < 0) {
            _startFrame = Time::frameCount();
            WaitAndMark(_seconds, false, _endFrame).Forget();
        }
    }
    // -1 means the wait has not begun, since frame counts are not negative. The test reads it to
    // learn the frame from which to count.
    std::int64_t _startFrame = -1;

private:
    double _seconds;
    std::optional<std::int64_t>& _endFrame;
};

TEST_F(TaskTimingTest, WaitSecondsEndsAfterTheCountedFrames) {
    struct Row {
        double seconds;
        float timeScale;
        bool unscaled;
        std::optional<int> framesAfterStart;  // nullopt: still waiting after 120 frames
    };
    // Zero and negative times still cost one frame. Scaled time stretches the wait: 3/60 s at
    // scale 0.5 gains 1/120 s a frame and so needs 6 frames. At scale 0 it never ends, while the
    // unscaled wait ignores the scale and ends after 3.
    const Row rows[] = {
        {3.0 / 60.0, 1.0f, false, 3}, {0.0, 1.0f, false, 1},     {1.0 / 60.0, 1.0f, false, 1},
        {0.5, 1.0f, false, 30},       {3.0 / 60.0, 0.5f, false, 6}, {3.0 / 60.0, 0.0f, false, std::nullopt},
        {-1.0, 1.0f, false, 1},       {3.0 / 60.0, 0.0f, true, 3},
    };
    for (const Row& row : rows) {
        for (const bool inUpdate : {false, true}) {
            Application::ResetForTests();
            Time::SetTimeScale(row.timeScale);
            Step(2);
            std::optional<std::int64_t> endFrame;
            std::int64_t start = Time::frameCount();
            // StartsWaitInUpdate begins scaled waits only, so the unscaled row is started from the
            // test body in both passes.
            if (inUpdate && !row.unscaled) {
                auto* c = GameObject::Create("w")->AddComponent<StartsWaitInUpdate>(row.seconds, endFrame);
                Step();
                start = c->_startFrame;
            } else {
                WaitAndMark(row.seconds, row.unscaled, endFrame).Forget();
            }
            Step(120);
            const auto label = ::testing::Message() << "seconds " << row.seconds << " scale " << row.timeScale
                                                    << " unscaled " << row.unscaled << " in update " << inUpdate;
            if (row.framesAfterStart) {
                ASSERT_TRUE(endFrame.has_value()) << label;
                EXPECT_EQ(*endFrame, start + *row.framesAfterStart) << label;
            } else {
                EXPECT_FALSE(endFrame.has_value()) << label;
            }
        }
    }
}

TEST_F(TaskTimingTest, WaitSecondsThawsWhenTheTimeScaleComesBack) {
    std::optional<std::int64_t> endFrame;
    Time::SetTimeScale(0.0f);
    WaitAndMark(2.0 / 60.0, false, endFrame).Forget();
    Step(10);
    EXPECT_FALSE(endFrame.has_value());
    Time::SetTimeScale(1.0f);
    Step(2);
    // Ten frames at scale 0 add nothing to the wait, then two frames at full scale supply the 2/60
    // s, so it ends in frame 12.
    EXPECT_EQ(endFrame, 12);
}

// The flag is taken by reference so that the condition sees writes made after the call. polls
// counts how often the condition is tested.
Task<> WaitForFlag(const bool& flag, int& polls, std::optional<Mark>& resumed) {
    co_await WaitUntil([&] {
        ++polls;
        return flag;
    });
    resumed = Now();
}

class SetsFlagInUpdate : public Component {
public:
    explicit SetsFlagInUpdate(bool& flag) : _flag(flag) {}
    void Update() override {
        if (Time::frameCount() == 3) _flag = true;
    }

private:
    bool& _flag;
};

TEST_F(TaskTimingTest, WaitUntilTestsAtOnceThenOncePerTaskPhase) {
    bool flag = true;
    int polls = 0;
    std::optional<Mark> resumed;
    Task<> ready = WaitForFlag(flag, polls, resumed);
    EXPECT_TRUE(ready.IsCompletedSuccessfully()) << "already true: no suspension";
    EXPECT_EQ(polls, 1);

    flag = false;
    polls = 0;
    resumed.reset();
    GameObject::Create("setter")->AddComponent<SetsFlagInUpdate>(flag);
    Task<> waiting = WaitForFlag(flag, polls, resumed);
    Step(2);
    EXPECT_EQ(polls, 3);  // once in the call, once in each of frames 1 and 2
    EXPECT_FALSE(resumed.has_value());
    Step(3);
    // The setter's Update writes the flag in frame 3 and the wait sees it in that same frame, as
    // the task phase comes after Update. The polls are one in the call and one in each of frames
    // 1, 2 and 3; frames 4 and 5 add none.
    EXPECT_EQ(resumed, (Mark{3, FramePhase::Tasks}));
    EXPECT_EQ(polls, 4);
}

}  // namespace
