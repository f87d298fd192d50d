/*
 * Checks how a UI manager prepares, shows and hides panels, and in what order the hooks of a panel
 * run. The tests make panels under the Authored rect, call the manager, and compare the shared
 * journal, where the hooks and the test callbacks record the panel's parent, active flag and
 * button state at that moment. Animated cases use the fixture's three-frame animation, so stepping
 * frames separates what happens inside the call from what happens on completion. The journal is
 * static and outlives a case, so it has to be cleared before the part under comparison.
 */
#include <string>
#include <vector>

#include "PanelFrameworkTest.h"

using namespace Engine;
using namespace TulverminkRemaster::UI;
using namespace PanelFrameworkTests;

namespace {

using Lines = std::vector<std::string>;

class PanelFlowTest : public PanelFrameworkTest {};

// The panel starts inactive, with its button off and under a foreign parent, so each change the
// show makes appears as a difference between two journal lines.
TEST_F(PanelFlowTest, ShowFillsUnderTheOldParentThenMovesOnTopInteractableBeforeTheAnimation) {
    // The flags describe the call, and parent is the name of the object the panel must end up
    // under.
    struct Case {
        const char* name;
        bool popup;
        bool givenParent;  // the money parent is passed in
        bool instant;
        bool noAnimation;
        const char* parent;
    };
    // The last row asks for an animated show but supplies no animation, so it must finish inside
    // the call just as the instant rows do.
    const std::vector<Case> cases = {
        {"panel, instant", false, false, true, false, "OpenPanels"},
        {"popup, instant", true, false, true, false, "OpenPopups"},
        {"popup with a given parent", true, true, true, false, "Money"},
        {"panel, animated", false, false, false, false, "OpenPanels"},
        {"popup, animated", true, false, false, false, "OpenPopups"},
        {"panel without animation", false, false, false, true, "OpenPanels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        // Something already shown under each target, which the panel must end up above.
        for (RectTransform* p : {parents.openPanels, parents.openPopups, parents.money})
            RectTransform::CreateObject("Earlier", p);
        auto* panel = MakePanel<1>("Panel");
        panel->SetIsPopup(c.popup);
        // With a null pointer here, TestPanel::OpenCloseAnimation hands out the panel's own
        // UINoAnimation instead.
        panel->animation = c.noAnimation ? nullptr : slow;
        // Initialize is called directly, not through the manager, so the panel stays under
        // Authored and the first journal line can name that parent. It comes before the
        // deactivation below because controls that are inactive at this point are not switched
        // later.
        panel->Initialize();
        panel->button->SetInteractable(false);
        panel->gameObject()->SetActive(false);
        auto* rect = panel->gameObject()->GetComponent<RectTransform>();
        // An unusual scale makes it visible if the change of parent recomputes or resets local
        // values.
        panel->transform()->SetLocalScale({0.5f, 0.5f, 1});

        // A null parent leaves the choice to the manager, which goes by the popup flag. The
        // callback holds a raw panel pointer, which stays valid because the panel is destroyed at
        // the end of the case, after the completion has run.
        manager->ShowPanelToTop<TestRecord>(*panel, {"hello"}, [panel] { panel->Write("callback"); }, c.instant,
                                            c.givenParent ? parents.money->transform() : nullptr);

        const std::string target = std::string("under ") + c.parent + " active=1 interactable=1";
        // The record is filled in after activation but before the move and before the button is
        // enabled, hence active=1 with interactable=0 under Authored. By ScreenOpening the panel
        // is already in its new place and usable.
        const Lines started = {"InitializeScreen(hello) under Authored active=1 interactable=0",
                               "ScreenOpening " + target};
        // Completion adds the caller's callback first and ScreenOpened after it, both with the
        // same state as the opening.
        const Lines finished = {started[0], started[1], "callback " + target, "ScreenOpened " + target};
        const bool atOnce = c.instant || c.noAnimation;
        EXPECT_EQ(Journal(), atOnce ? finished : started);
        EXPECT_EQ(ParentName(panel), c.parent);
        // The highest sibling index is drawn last. With Earlier as the one other child, childCount
        // is 2 and the panel must have index 1.
        EXPECT_EQ(panel->transform()->GetSiblingIndex(), panel->transform()->parent()->childCount() - 1);
        // Local values are kept, so the same offsets place the panel inside its new parent.
        EXPECT_EQ(rect->anchoredPosition(), (Vector2{12, -34}));
        EXPECT_EQ(rect->sizeDelta(), (Vector2{500, 600}));
        EXPECT_EQ(panel->transform()->localScale(), (Vector3{0.5f, 0.5f, 1}));
        if (!atOnce) {
            // Two of the three animation frames pass here without a completion, and the single
            // step that follows delivers it.
            Step(2);
            EXPECT_EQ(Journal(), started) << "the animation is still running";
            Step();
            EXPECT_EQ(Journal(), finished);
        }
        // Three more frames would be enough for a second run of the animation to finish and add
        // lines.
        Step(3);
        EXPECT_EQ(Journal(), finished) << "the completion runs once";

        // Counting upwards relies on Destroy leaving the children attached until the end of the
        // frame. If they were removed at once, the indices would shift and the loop would skip
        // some of them.
        for (RectTransform* p : {parents.openPanels, parents.openPopups, parents.money, parents.inactivePanels,
                                 parents.inactivePopups, authored})
            for (int i = 0; i < p->transform()->childCount(); ++i) Destroy(p->transform()->GetChild(i)->gameObject());
        // The destruction takes effect in this frame. Without it the next case would share its
        // parents with leftovers of this one.
        Step();
    }
}

// Two different template arguments are needed, because two live panels of one type would compete
// for the same singleton.
TEST_F(PanelFlowTest, TheLastShownPanelIsOnTopAndShowingAgainRunsTheWholeSequence) {
    auto* first = MakePanel<1>("First");
    auto* second = MakePanel<2>("Second");
    // Preparation parks both closed panels under InactivePanels with their buttons off, which is
    // where the shows for a and b start from.
    manager->InitializePanel<TestRecord>(*first, {});
    manager->InitializePanel<TestRecord>(*second, {});
    Journal().clear();

    manager->ShowPanelToTop<TestRecord>(*first, {"a"}, {}, true);
    manager->ShowPanelToTop<TestRecord>(*second, {"b"}, {}, true);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    // Both buttons have the same size and offset and cover this point, so the hit depends purely
    // on the order of the panels.
    EXPECT_EQ(EventSystem::ClickTargetAt({540, 960}), second->button) << "the later panel covers the earlier one";

    // The panel is still open here. Showing it again must lift it from index 0 to 1, which pushes
    // the second panel down to 0.
    manager->ShowPanelToTop<TestRecord>(*first, {"c"}, {}, true);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(EventSystem::ClickTargetAt({540, 960}), first->button);
    // The lines for c differ from those for a in the first hook: no hide came between, so
    // InitializeScreen already sees OpenPanels and an enabled button.
    const Lines expected = {
        "InitializeScreen(a) under InactivePanels active=1 interactable=0",
        "ScreenOpening under OpenPanels active=1 interactable=1",
        "ScreenOpened under OpenPanels active=1 interactable=1",
        "InitializeScreen(b) under InactivePanels active=1 interactable=0",
        "ScreenOpening under OpenPanels active=1 interactable=1",
        "ScreenOpened under OpenPanels active=1 interactable=1",
        "InitializeScreen(c) under OpenPanels active=1 interactable=1",
        "ScreenOpening under OpenPanels active=1 interactable=1",
        "ScreenOpened under OpenPanels active=1 interactable=1",
    };
    EXPECT_EQ(Journal(), expected);
}

// Every case prepares and opens a panel instantly, hides it as the row says, then hides it a
// second time while it is already parked.
TEST_F(PanelFlowTest, HideRunsTheCallbackWhileLiveThenParksTheInactivePanelAndClosesLast) {
    // openParent is where the panel stands while it closes, and parent is where it must be
    // afterwards.
    struct Case {
        const char* name;
        bool popup;
        bool givenParent;
        bool instant;
        const char* openParent;
        const char* parent;
    };
    const std::vector<Case> cases = {
        {"panel, instant", false, false, true, "OpenPanels", "InactivePanels"},
        {"popup, instant", true, false, true, "OpenPopups", "InactivePopups"},
        {"panel with a given parent", false, true, true, "OpenPanels", "Money"},
        {"panel, animated", false, false, false, "OpenPanels", "InactivePanels"},
        {"popup, animated", true, false, false, "OpenPopups", "InactivePopups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = MakePanel<1>("Panel");
        // The popup flag must be set before the manager is called, since it decides both the open
        // and the inactive parent.
        panel->SetIsPopup(c.popup);
        panel->animation = slow;
        manager->InitializePanel<TestRecord>(*panel, {});
        // An instant show completes inside the call even with the slow animation set, so no
        // pending movement overlaps the hide.
        manager->ShowPanelToTop<TestRecord>(*panel, {"x"}, {}, true);
        Journal().clear();

        manager->HidePanel(*panel, [panel] { panel->Write("callback"); }, c.instant,
                           c.givenParent ? parents.money->transform() : nullptr);

        const std::string open = std::string("under ") + c.openParent + " active=1 interactable=1";
        const Lines started = {"ScreenClosing " + open};
        // The callback still sees the open parent and a live button. ScreenClosed comes after the
        // move, the deactivation and the switching off of the controls.
        const Lines finished = {started[0], "callback " + open,
                                std::string("ScreenClosed under ") + c.parent + " active=0 interactable=0"};
        if (!c.instant) {
            EXPECT_EQ(Journal(), started);
            Step(2);
            // After two of three frames a real click must still reach the button, and the listener
            // added in Initialize raises clicks from 0 to 1.
            EXPECT_TRUE(ClickThroughHitTest(*panel->button)) << "controls stay live while the close plays";
            EXPECT_EQ(panel->clicks, 1);
            Step();
        }
        EXPECT_EQ(Journal(), finished);
        EXPECT_EQ(ParentName(panel), c.parent);
        EXPECT_FALSE(panel->gameObject()->activeSelf());

        // Hiding a hidden panel runs the whole sequence again, active while it animates.
        Journal().clear();
        // This hide is animated in every case, also where the first was instant, so the panel has
        // to be active again for three frames.
        manager->HidePanel(*panel, {}, false, c.givenParent ? parents.money->transform() : nullptr);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        Step(3);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        // The empty callback writes nothing, which leaves ScreenClosing and ScreenClosed as the
        // two lines.
        EXPECT_EQ(Journal().size(), 2u);
        EXPECT_EQ(Journal().back(), std::string("ScreenClosed under ") + c.parent + " active=0 interactable=0");

        Destroy(panel->gameObject());
        Step();
    }
}

// Preparing a panel ends in an instant hide or an instant show, depending on its open-by-default
// flag.
TEST_F(PanelFlowTest, InitializePanelShowsOnlyPanelsOpenByDefaultAndPreparesTwiceCleanly) {
    struct Case {
        const char* name;
        bool popup;
        bool openByDefault;
        const char* parent;
        bool active;
        Lines journal;
    };
    // The button reads interactable=1 in the first line of every row because nothing has switched
    // it off yet. A closed panel never receives the dummy record; just the open one runs
    // InitializeScreen.
    const std::vector<Case> cases = {
        {"closed panel", false, false, "InactivePanels", false,
         {"ScreenClosing under Authored active=1 interactable=1",
          "ScreenClosed under InactivePanels active=0 interactable=0"}},
        {"closed popup", true, false, "InactivePopups", false,
         {"ScreenClosing under Authored active=1 interactable=1",
          "ScreenClosed under InactivePopups active=0 interactable=0"}},
        {"open panel", false, true, "OpenPanels", true,
         {"InitializeScreen(dummy) under Authored active=1 interactable=1",
          "ScreenOpening under OpenPanels active=1 interactable=1",
          "ScreenOpened under OpenPanels active=1 interactable=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        auto* panel = MakePanel<1>("Panel");
        panel->SetIsPopup(c.popup);
        panel->SetIsOpenByDefault(c.openByDefault);
        panel->animation = slow;  // instant all the same: done before the call returns
        panel->gameObject()->SetActive(false);

        manager->InitializePanel(*panel, TestDummyGenerator().GenerateData());
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_EQ(ParentName(panel), c.parent);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(TestPanel<1>::Instance(), panel);
        EXPECT_EQ(panel->Selectables().size(), 1u) << "collected although the panel was authored inactive";

        // Preparing the same panel again must neither double its controls nor its listener.
        // TestPanel::Initialize removes the old listeners before adding its own, so the count
        // stays at 1.
        manager->InitializePanel(*panel, TestDummyGenerator().GenerateData());
        EXPECT_EQ(panel->Selectables().size(), 1u) << "a second preparation replaces the list";
        EXPECT_EQ(panel->button->onClick().listenerCount(), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);

        Destroy(panel->gameObject());
        Step();
    }
}

// The set of switched controls is fixed at preparation: a control activated later is left alone,
// and so is one on the ignore list.
TEST_F(PanelFlowTest, OnlyControlsActiveAtInitializeAndNotIgnoredAreSwitched) {
    auto* panel = MakePanel<1>("Panel");
    auto* rect = panel->gameObject()->GetComponent<RectTransform>();
    // The order of creation matters, as the expected list below has the panel's own button first
    // and Quit second.
    Button* quit = MakeButton("Quit", rect);
    Button* ignoredOff = MakeButton("IgnoredOff", rect);
    Button* ignoredOn = MakeButton("IgnoredOn", rect);
    Button* late = MakeButton("Late", rect);
    // Late is off during the preparation and turned on after it, so it is present at the show but
    // was not collected.
    late->gameObject()->SetActive(false);
    ignoredOff->SetInteractable(false);
    panel->SetIgnoredSelectables({ignoredOff, ignoredOn});
    manager->InitializePanel<TestRecord>(*panel, {});
    late->gameObject()->SetActive(true);

    EXPECT_EQ(panel->SelectablesExceptIgnored(), (std::vector<Selectable*>{panel->button, quit}));
    struct Row {
        const char* name;
        Button* button;
        bool beforeShow;  // set just before the show
        bool afterShow;
        bool beforeHide;  // set just before the hide
        bool afterHide;
    };
    // The starting values are chosen so that a wrong switch would show. The ignored button that is
    // off would be turned on by the show, and the ignored one that is on would be turned off by
    // the hide. Late tests both: false must survive the show and true must survive the hide.
    const std::vector<Row> rows = {
        {"collected", panel->button, false, true, true, false},
        {"collected second", quit, false, true, true, false},
        {"ignored, off", ignoredOff, false, false, false, false},
        {"ignored, on", ignoredOn, true, true, true, true},
        {"inactive at initialize", late, false, false, true, true},
    };
    for (const Row& r : rows) r.button->SetInteractable(r.beforeShow);
    manager->ShowPanelToTop<TestRecord>(*panel, {}, {}, true);
    for (const Row& r : rows) EXPECT_EQ(r.button->interactable(), r.afterShow) << r.name << " after the show";
    // The show has changed the collected buttons, so the states are set anew to give the hide its
    // own starting point.
    for (const Row& r : rows) r.button->SetInteractable(r.beforeHide);
    manager->HidePanel(*panel, {}, true);
    for (const Row& r : rows) EXPECT_EQ(r.button->interactable(), r.afterHide) << r.name << " after the hide";
}

}  // namespace
