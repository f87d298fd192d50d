/*
 * Checks what happens when panel transitions overlap, when a panel dies in the middle of one, and
 * when two panels of one type compete for the singleton. The tests start a show or hide on the
 * three-frame animation, interrupt it, step past the time at which it would have finished, and
 * count callbacks and journal lines. A replaced transition must leave no trace beyond its opening
 * hook.
 */
#include <functional>
#include <string>
#include <vector>

#include "PanelFrameworkTest.h"
#include "General/SingletonRule.h"

using namespace Engine;
using namespace TulverminkRemaster::UI;
using namespace PanelFrameworkTests;

namespace {

class PanelTransitionTest : public PanelFrameworkTest {
protected:
    // Serves both as the running tally of a case and as its expected result.
    struct Counts {
        int showCallbacks = 0;
        int hideCallbacks = 0;
    };
    // Counts lines that begin with the prefix: rfind with position 0 can match nowhere but at the
    // start. Passing the bare hook name therefore ignores the state written after it.
    int JournalCount(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : Journal()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// A script starts transitions on one panel, and after enough frames just the last one may decide
// the panel's state, unless an earlier one had already completed.
TEST_F(PanelTransitionTest, OnlyTheLatestTransitionCompletes) {
    using Panel = TestPanel<1>;
    // The callbacks capture this, so a Context must stay at the same address until the last
    // pending transition has finished or been dropped.
    struct Context {
        TestUIManager* manager;
        Panel* panel;
        Counts counts;
        void Show(bool instant) {
            manager->ShowPanelToTop<TestRecord>(*panel, {"again"}, [this] { ++counts.showCallbacks; }, instant);
        }
        // The extra function runs inside the hide's callback, which lets a script start another
        // transition before the hide has finished.
        void Hide(bool instant, std::function<void()> extra = {}) {
            manager->HidePanel(
                *panel,
                [this, extra] {
                    ++counts.hideCallbacks;
                    if (extra) extra();
                },
                instant);
        }
    };
    // opened and closed count the completion hooks, and transitions is the number of shows and
    // hides the script starts.
    struct Case {
        const char* name;
        bool startShown;
        std::function<void(Context&)> script;
        bool shown;  // active, under the open parent and interactable at the end
        Counts counts;
        int opened, closed;
        std::uint64_t transitions;
    };
    const std::vector<Case> cases = {
        {"a show during a pending hide", true,
         [](Context& c) {
             // The hide would complete on its third frame. The show arrives after the first, so
             // the hide's callback and ScreenClosed must not come, while the show completes
             // normally.
             c.Hide(false);
             Step();
             c.Show(false);
         },
         true, {1, 0}, 1, 0, 2},
        {"an instant show during a pending hide (resume, then a quick pause tap)", true,
         [](Context& c) {
             // One frame of the hide is left when the instant show finishes. That frame must not
             // close the panel again.
             c.Hide(false);
             Step(2);
             c.Show(true);
         },
         true, {1, 0}, 1, 0, 2},
        {"a hide during a pending show", false,
         [](Context& c) {
             c.Show(false);
             Step();
             c.Hide(false);
         },
         false, {0, 1}, 0, 1, 2},
        {"a show from inside the hide's callback", true,
         [](Context& c) { c.Hide(false, [&c] { c.Show(true); }); },
         true, {1, 1}, 1, 0, 2},
        {"two hides in a row", true,
         [](Context& c) {
             // Both hides use the same animation, yet one callback and one ScreenClosed are
             // expected, from the second.
             c.Hide(false);
             Step();
             c.Hide(false);
         },
         false, {0, 1}, 0, 1, 2},
        {"show then hide, each completing", false,
         [](Context& c) {
             // Three frames let the show complete before the hide begins, so here both callbacks
             // count.
             c.Show(false);
             Step(3);
             c.Hide(false);
         },
         false, {1, 1}, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context{manager, MakePanel<1>("Panel"), {}};
        context.panel->animation = slow;
        manager->InitializePanel<TestRecord>(*context.panel, {});
        if (c.startShown) manager->ShowPanelToTop<TestRecord>(*context.panel, {"first"}, {}, true);
        // Preparation and the first show also count as transitions, so the script is measured as a
        // difference from this value.
        const std::uint64_t before = context.panel->TransitionCount();
        Journal().clear();

        c.script(context);
        // A movement started at the end of a script needs three frames, so six leave room for a
        // late or repeated completion to show up.
        Step(6);

        EXPECT_EQ(context.counts.showCallbacks, c.counts.showCallbacks);
        EXPECT_EQ(context.counts.hideCallbacks, c.counts.hideCallbacks);
        EXPECT_EQ(JournalCount("ScreenOpened"), c.opened);
        EXPECT_EQ(JournalCount("ScreenClosed"), c.closed);
        EXPECT_EQ(context.panel->TransitionCount() - before, c.transitions);
        EXPECT_EQ(context.panel->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(ParentName(context.panel), c.shown ? "OpenPanels" : "InactivePanels");
        EXPECT_EQ(context.panel->button->interactable(), c.shown);
        // Replaced movements must have left the animation's queue too.
        EXPECT_EQ(slow->PendingCount(), 0);

        Destroy(context.panel->gameObject());
        Step();
    }
}

// The animation sits on an object of its own and keeps running after the panel is gone, so its
// completion does arrive and has to be ignored.
TEST_F(PanelTransitionTest, ACompletionForADestroyedPanelIsDropped) {
    for (bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "hide");
        auto* panel = MakePanel<1>("Panel");
        panel->animation = slow;
        manager->InitializePanel<TestRecord>(*panel, {});
        Journal().clear();
        int callbacks = 0;
        if (show)
            manager->ShowPanelToTop<TestRecord>(*panel, {}, [&] { ++callbacks; });
        else
            manager->HidePanel(*panel, [&] { ++callbacks; });
        // No frame has passed yet, so the transition is still pending when the panel goes.
        Destroy(panel->gameObject());
        Step(5);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(JournalCount("ScreenOpened") + JournalCount("ScreenClosed"), 0);
        // One opening hook proves that the transition had really begun; the closing line from the
        // preparation was cleared before.
        EXPECT_EQ(JournalCount(show ? "ScreenOpening" : "ScreenClosing"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(PanelTransitionTest, ASecondLivePanelIsRefusedAndADeadOneCountsAsNone) {
    auto* first = MakePanel<1>("First");
    manager->InitializePanel<TestRecord>(*first, {});
    ASSERT_EQ(TestPanel<1>::Instance(), first);

    manager->InitializePanel<TestRecord>(*first, {});
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the registered panel may prepare again";

    auto* second = MakePanel<1>("Second");
    // The Ref can be asked after the step whether the panel still lives, where the raw pointer
    // would dangle.
    Ref<TestPanel<1>> secondRef(second);
    manager->InitializePanel<TestRecord>(*second, {});
    EXPECT_EQ(log.Count(TulverminkRemaster::General::kDuplicateSingletonMessage), 1);
    EXPECT_EQ(TestPanel<1>::Instance(), first);
    // The preparation went on with the doomed panel, which lives to the end of the frame.
    EXPECT_TRUE(secondRef.IsAlive());
    // The refused panel is still parked and deactivated like any closed panel, so it does not stay
    // visible for its last frame.
    EXPECT_EQ(ParentName(second), "InactivePanels");
    EXPECT_FALSE(second->gameObject()->activeSelf());
    Step();
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(TestPanel<1>::Instance(), first);

    Destroy(first->gameObject());
    EXPECT_EQ(TestPanel<1>::Instance(), first) << "still registered until the end of the frame";
    Step();
    EXPECT_EQ(TestPanel<1>::Instance(), nullptr);
    auto* third = MakePanel<1>("Third");
    manager->InitializePanel<TestRecord>(*third, {});
    EXPECT_EQ(TestPanel<1>::Instance(), third);
    // The one error of the whole test is the refusal of the second panel; the third found the
    // place free.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(TestPanel<2>::Instance(), nullptr) << "each panel type has its own instance";
}

}  // namespace
