/*
 * Plays scripted touches and key presses into the input system and checks, frame by frame, what
 * game code would read. A test queues events on a ScriptedInputSource under the frame number they
 * belong to, then Step() runs the frames and the Input calls are compared with a table or single
 * values. Frame numbers count from 1 after a reset, so the script and the number of steps must
 * agree. The last test leaves the engine out and drives an InputState directly, where the test
 * itself opens the frames.
 */
#include <functional>
#include <optional>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"

using namespace Engine;

namespace {

class InputTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Input is handed the address of the fixture's member, so events that a test queues after
        // this point are still delivered.
        Input::SetSource(&source);
    }
    ScriptedInputSource source;
};

// What touch 0 looked like from inside an Update.
struct Seen {
    std::int64_t frame;
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// Adds one row per Update, also when there is no touch, so the row at index i belongs to frame i +
// 1 if the component exists from the first step.
class TouchRecorder : public Component {
public:
    void Update() override {
        if (Input::touchCount() == 0) {
            // Phase and positions are fillers here; the comparison stops at the count when no
            // touch is expected.
            seen.push_back({Time::frameCount(), 0, TouchPhase::Canceled, {}, {}});
            return;
        }
        Touch t = Input::GetTouch(0);
        seen.push_back({Time::frameCount(), Input::touchCount(), t.phase, t.position, t.deltaPosition});
    }
    std::vector<Seen> seen;
};

TEST_F(InputTest, ScriptedTouchGoesThroughItsPhasesAndIsSeenInUpdate) {
    // The lift carries a position of its own: in frame 6 y goes from 126 to 140, which gives a
    // delta of 14 under the phase Ended, not Moved. Frame 5 has no event, so the touch stays
    // listed as Stationary with a zero delta.
    source.TouchDown(3, {100, 100}).TouchMove(4, {100, 126}).TouchUp(6, {100, 140});
    auto* recorder = GameObject::Create("Recorder")->AddComponent<TouchRecorder>();
    Step(7);

    const std::vector<Seen> expected = {
        {1, 0, TouchPhase::Canceled, {}, {}},
        {2, 0, TouchPhase::Canceled, {}, {}},
        {3, 1, TouchPhase::Began, {100, 100}, {0, 0}},
        {4, 1, TouchPhase::Moved, {100, 126}, {0, 26}},
        {5, 1, TouchPhase::Stationary, {100, 126}, {0, 0}},
        {6, 1, TouchPhase::Ended, {100, 140}, {0, 14}},
        {7, 0, TouchPhase::Canceled, {}, {}},
    };
    // Must stop the test on a mismatch, because the loop indexes the recorded rows by the expected
    // ones.
    ASSERT_EQ(recorder->seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Seen& e = expected[i];
        const Seen& s = recorder->seen[i];
        SCOPED_TRACE(testing::Message() << "frame " << e.frame);
        EXPECT_EQ(s.frame, e.frame);
        ASSERT_EQ(s.count, e.count);
        if (e.count == 0) continue;
        EXPECT_EQ(s.phase, e.phase);
        EXPECT_EQ(s.position, e.position);
        EXPECT_EQ(s.delta, e.delta);
    }
    EXPECT_TRUE(source.Finished());
}

TEST_F(InputTest, TouchesKeepTheOrderTheirFingersCameDownIn) {
    // Finger 1 lands before finger 0, so index order and finger id order differ and a list sorted
    // by id would fail.
    source.TouchDown(1, {10, 10}, 1)
        .TouchDown(2, {50, 50}, 0)
        .TouchMove(3, {55, 50}, 0)
        .TouchUp(3, {10, 10}, 1)
        .TouchDown(4, {90, 90}, 2);

    using Row = std::vector<std::pair<int, TouchPhase>>;
    // An ended touch keeps its place for the frame in which it ends. In frame 4 finger 1 is gone,
    // finger 0 moves up to index 0 and the new finger 2 goes to the back.
    const std::vector<Row> expected = {
        {{1, TouchPhase::Began}},
        {{1, TouchPhase::Stationary}, {0, TouchPhase::Began}},
        {{1, TouchPhase::Ended}, {0, TouchPhase::Moved}},
        {{0, TouchPhase::Stationary}, {2, TouchPhase::Began}},
    };
    for (std::size_t f = 0; f < expected.size(); ++f) {
        Step();
        SCOPED_TRACE(testing::Message() << "frame " << Time::frameCount());
        Row seen;
        for (int i = 0; i < Input::touchCount(); ++i) seen.emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).phase);
        EXPECT_EQ(seen, expected[f]);
    }
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(55, 50));
}

// Each phase is seen for a frame even when the events come faster than frames.
TEST_F(InputTest, EventsThatWouldHideAPhaseWaitForTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInputSource&)> script;
        // Touch 0's phase in frames 1..4; nullopt: no touch.
        std::vector<std::optional<TouchPhase>> phases;
        // Compared when a touch is still there after the fourth step; the rows that end without
        // one leave it at the default.
        Vector2 positionInFrame4;
    };
    using P = TouchPhase;
    // The first row puts down and up both in frame 2: Began shows in frame 2 and the lift waits
    // until frame 3. In the third row the lift takes frame 2, so the new down and its move both
    // land in frame 3. The phase stays Began there, and frame 4 is Stationary at the moved
    // position (60, 40).
    const std::vector<Case> cases = {
        {"tap within one frame", [](auto& s) { s.TouchDown(2, {5, 5}).TouchUp(2, {7, 5}); },
         {std::nullopt, P::Began, P::Ended, std::nullopt}, {}},
        {"down again in the frame it lifted",
         [](auto& s) { s.TouchDown(1, {5, 5}).TouchUp(3, {5, 5}).TouchDown(3, {40, 40}); },
         {P::Began, P::Stationary, P::Ended, P::Began}, {40, 40}},
        {"moves after the held-back down follow it",
         [](auto& s) { s.TouchDown(1, {5, 5}).TouchUp(2, {5, 5}).TouchDown(2, {40, 40}).TouchMove(2, {60, 40}); },
         {P::Began, P::Ended, P::Began, P::Stationary}, {60, 40}},
        {"canceled", [](auto& s) { s.TouchDown(1, {5, 5}).TouchCancel(3); },
         {P::Began, P::Stationary, P::Canceled, std::nullopt}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row at frame 1 with no touches or keys left from the row before.
        Application::ResetForTests();
        ScriptedInputSource script;
        c.script(script);
        Input::SetSource(&script);
        for (std::size_t f = 0; f < c.phases.size(); ++f) {
            Step();
            SCOPED_TRACE(testing::Message() << "frame " << Time::frameCount());
            if (!c.phases[f]) {
                EXPECT_EQ(Input::touchCount(), 0);
                continue;
            }
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_EQ(Input::GetTouch(0).phase, *c.phases[f]);
        }
        if (Input::touchCount() == 1) {
            EXPECT_EQ(Input::GetTouch(0).position, c.positionInFrame4);
        }
        // Input still points at this row's local script, so it is detached before the script goes
        // out of scope.
        Application::ResetForTests();
    }
}

TEST_F(InputTest, KeysGoDownAreHeldAndGoUp) {
    // The calls are not in frame order: the Space release for frame 10 is queued before the W
    // press for frame 8. The table below holds only if delivery goes by frame number.
    source.KeyDown(7, KeyCode::Space).KeyUp(10, KeyCode::Space);
    // A repeat while held is not a new press.
    source.KeyDown(8, KeyCode::W).KeyDown(9, KeyCode::W);
    // Pressed and released within one frame: held in that frame, up in the next.
    source.KeyDown(8, KeyCode::Return).KeyUp(8, KeyCode::Return);

    struct Expect {
        KeyCode key;
        const char* framesDown;  // frames 6..11, one letter each: D down+held, H held, U up, - nothing
    };
    // Column 0 is frame 6. Return goes down and up in frame 8, so column 2 is D and the release
    // appears in column 3. W is never released and stays H to the end.
    const std::vector<Expect> table = {
        {KeyCode::Space, "-DHHU-"},
        {KeyCode::W, "--DHHH"},
        {KeyCode::Return, "--DU--"},
        {KeyCode::A, "------"},
    };
    // Runs the five frames without events, so the first step in the loop is frame 6.
    Step(5);
    for (int f = 0; f < 6; ++f) {
        Step();
        for (const Expect& e : table) {
            SCOPED_TRACE(testing::Message() << "frame " << Time::frameCount() << " key "
                                            << static_cast<int>(e.key));
            const char c = e.framesDown[f];
            // D must satisfy both GetKeyDown and GetKey, while U satisfies GetKeyUp alone: a key
            // no longer counts as held in the frame it goes up.
            EXPECT_EQ(Input::GetKeyDown(e.key), c == 'D');
            EXPECT_EQ(Input::GetKey(e.key), c == 'D' || c == 'H');
            EXPECT_EQ(Input::GetKeyUp(e.key), c == 'U');
        }
    }
}

TEST_F(InputTest, ResetClearsTheSnapshotAndDetachesTheSource) {
    // The frame 2 events are bait: they are still undelivered at the reset and would show up later
    // if the source stayed attached.
    source.TouchDown(1, {3, 3}).KeyDown(1, KeyCode::F).KeyDown(2, KeyCode::C).TouchDown(2, {9, 9}, 1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    ASSERT_TRUE(Input::GetKey(KeyCode::F));

    Application::ResetForTests();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::F));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F));
    EXPECT_EQ(Input::source(), nullptr);

    // The frame count starts again, so an attached source would now deliver its frame 2 events.
    Step(3);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::C));
    // The frame 2 events are still waiting, which shows that the source was not read after the
    // reset.
    EXPECT_FALSE(source.Finished());
}

TEST_F(InputTest, BadInputIsReportedAndIgnored) {
    // Finger 3 never came down, so its move and its lift give one message each; the two key codes
    // give one each as well.
    source.TouchMove(1, {4, 4}, 3).TouchUp(1, {4, 4}, 3).KeyDown(1, KeyCode::None).KeyDown(1, KeyCode::Count);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log.Count("Input: event for a finger that is not down was ignored"), 2);
    EXPECT_EQ(log.Count("Input: event for an unknown key code was ignored"), 2);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Count));

    // An index out of range yields a placeholder touch with finger id -1 and logs a message. Index
    // 0 is out of range too while there are no touches, hence two messages after the call with -1.
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_EQ(log.Count("Input.GetTouch: index out of range"), 2);
}

TEST_F(InputTest, WithoutASourceNothingIsDownAndHeldTouchesStillAge) {
    source.TouchDown(1, {1, 1});
    Step();
    Input::SetSource(nullptr);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The frame still advances without a source: the touch leaves Began, but it is not dropped or
    // lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, WarmFramesDoNotAllocate) {
    // Five fingers that come down, drag and lift over and over, and keys pressed in between.
    constexpr int frames = 240;
    // A round takes 6 frames, so 240 frames hold 40 rounds. The last one starts at frame 235 and
    // its last event is in frame 239, inside the run.
    for (int f = 1; f <= frames; f += 6) {
        for (int finger = 0; finger < 5; ++finger) {
            const float x = 20.0f * static_cast<float>(finger);
            source.TouchDown(f, {x, 0}, finger)
                .TouchMove(f + 1, {x, 10}, finger)
                .TouchMove(f + 2, {x, 30}, finger)
                .TouchUp(f + 2, {x, 40}, finger);  // lifts in the frame of a move
        }
        source.KeyDown(f, KeyCode::LeftArrow).KeyUp(f, KeyCode::LeftArrow);
        source.KeyDown(f + 3, KeyCode::Escape).KeyUp(f + 4, KeyCode::Escape);
    }
    // Two full rounds of warm-up, so buffers that grow on first use have grown before counting
    // starts.
    Step(12);
    const std::uint64_t before = TestSupport::AllocationCount();
    Step(frames - 12);
    // A difference, because queuing the script and warming up allocate too.
    const std::uint64_t allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(source.Finished());
    EXPECT_TRUE(log.Entries().empty());
}

// The snapshot can also be fed by hand, as a window source does from its event loop.
TEST(InputStateTest, DeltaSumsTheMovesOfOneFrame) {
    InputState state;
    state.BeginFrame();
    state.TouchDown(0, {0, 0});
    // Opens a second frame so that the moves don't share the frame of the down, where the phase
    // would stay Began.
    state.BeginFrame();
    state.TouchMove(0, {3, 4});
    // The steps are (3, 4) and (0, 6), which add up to (3, 10); keeping just the last step would
    // give (0, 6).
    state.TouchMove(0, {3, 10});
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.touches()[0].deltaPosition, Vector2(3, 10));
    // A move to where the finger already is does not count as moving.
    state.BeginFrame();
    state.TouchMove(0, {3, 10});
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);
}

}  // namespace
