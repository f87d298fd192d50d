/*
 * Checks how window changes become pause and focus callbacks on components. The setters only note
 * the window's state, Commit settles it once for the frame, and the next engine step delivers the
 * resulting callbacks. The tests follow that order and compare the recorded callbacks, including
 * their sequence.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/WindowStateTracker.h"

using namespace Engine;

namespace {

class AppEventRecorder : public Component {
public:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "Focus(true)" : "Focus(false)"); }
    std::vector<std::string> seen;
};

class WindowStateTrackerTest : public TestSupport::EngineTest {
protected:
    // The extra step lets the recorder start before a test changes anything, so later steps show
    // only what the tracker caused.
    void SetUp() override {
        EngineTest::SetUp();
        recorder = GameObject::Create("Recorder")->AddComponent<AppEventRecorder>();
        Step();  // started
    }
    // What the next frame delivers.
    std::vector<std::string> Deliver() {
        recorder->seen.clear();
        Step();
        return recorder->seen;
    }
    AppEventRecorder* recorder = nullptr;
    // A new tracker counts as focused and running, so a first commit that finds just that sends
    // nothing.
    WindowStateTracker tracker;
};

using Events = std::vector<std::string>;

TEST_F(WindowStateTrackerTest, MinimisingLeavesAndRestoringReturnsInOrderWhateverTheEventOrder) {
    // SDL may report the focus loss before or after the minimise.
    for (bool focusFirst : {true, false}) {
        SCOPED_TRACE(focusFirst ? "focus event first" : "minimise event first");
        if (focusFirst) tracker.SetKeyboardFocus(false);
        tracker.SetMinimized(true);
        if (!focusFirst) tracker.SetKeyboardFocus(false);
        EXPECT_TRUE(tracker.Commit());
        EXPECT_TRUE(tracker.paused());
        EXPECT_EQ(Deliver(), (Events{"Focus(false)", "Pause(true)"}));

        // Focus is set first here, yet the pause must end before focus returns, the mirror image
        // of leaving.
        tracker.SetKeyboardFocus(true);
        tracker.SetMinimized(false);
        EXPECT_FALSE(tracker.Commit());
        EXPECT_EQ(Deliver(), (Events{"Pause(false)", "Focus(true)"}));
    }
}

TEST_F(WindowStateTrackerTest, PausedAloneStillLeavesFocusAndHiddenCountsAsPaused) {
    // A minimised window without a focus event is not focused either.
    tracker.SetHidden(true);
    EXPECT_TRUE(tracker.Commit());
    EXPECT_FALSE(tracker.focused());
    EXPECT_EQ(Deliver(), (Events{"Focus(false)", "Pause(true)"}));
    tracker.SetHidden(false);
    tracker.Commit();
    EXPECT_EQ(Deliver(), (Events{"Pause(false)", "Focus(true)"}));
}

TEST_F(WindowStateTrackerTest, LosingFocusAloneKeepsRunning) {
    tracker.SetKeyboardFocus(false);
    EXPECT_TRUE(tracker.Commit());
    EXPECT_FALSE(tracker.paused());
    EXPECT_EQ(Deliver(), (Events{"Focus(false)"}));
    tracker.SetKeyboardFocus(true);
    EXPECT_FALSE(tracker.Commit());
    EXPECT_EQ(Deliver(), (Events{"Focus(true)"}));
}

// Only the state at the commit counts, not the steps that led to it.
TEST_F(WindowStateTrackerTest, AChangeUndoneWithinAFrameSendsNothing) {
    tracker.SetMinimized(true);
    tracker.SetMinimized(false);
    tracker.SetKeyboardFocus(false);
    tracker.SetKeyboardFocus(true);
    EXPECT_FALSE(tracker.Commit());
    EXPECT_TRUE(Deliver().empty());
}

}  // namespace
