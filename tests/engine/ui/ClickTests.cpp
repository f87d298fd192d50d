/*
 * Checks which control gets a click when fingers go down and up on a canvas. Tests build a small
 * UI tree with the Make helpers, attach listeners that count or spell out the clicks, then either
 * play a touch at a point or call Click on the event system directly. Both routes must agree on
 * whether a control can be clicked. Touches scheduled by hand are keyed to frame numbers, so the
 * steps that follow have to reach those frames.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

class ClickTest : public UITestSupport::UITest {};

TEST_F(ClickTest, AClickReachesOnlyAnActiveInteractableUncoveredButton) {
    // The tree each case starts from: the canvas holds the panel, the panel holds the button and
    // after it the cover, and the label is a child of the button.
    struct Layout {
        Canvas* canvas;
        Image* panel;
        Button* play;
        Image* label;
        Image* cover;
    };
    struct Case {
        const char* name;
        // Runs once the tree is built and the listener attached, just before the tap, so it holds
        // the one difference between cases.
        std::function<void(Layout&)> change;
        bool clicks;
        bool onLabel = false;  // the tap lands on the button's child image, not on its own
    };
    // The blocked cases fail for different reasons: the button is off, it or its parent is
    // inactive, its rectangle is scaled to nothing, or something above takes the touch. An image
    // that is no raycast target covers the button without taking it.
    const std::vector<Case> cases = {
        {"active and interactable", [](Layout&) {}, true},
        {"tapped on its label", [](Layout&) {}, true, true},
        {"not interactable", [](Layout& l) { l.play->SetInteractable(false); }, false},
        {"label tapped, not interactable", [](Layout& l) { l.play->SetInteractable(false); }, false, true},
        {"object inactive", [](Layout& l) { l.play->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](Layout& l) { l.panel->gameObject()->SetActive(false); }, false},
        {"button component disabled", [](Layout& l) { l.play->SetEnabled(false); }, false},
        {"zero scale", [](Layout& l) { l.play->transform()->SetLocalScale({0, 0, 1}); }, false},
        {"covered by a later image", [](Layout& l) { l.cover->gameObject()->SetActive(true); }, false},
        {"covered by an image that is no raycast target",
         [](Layout& l) {
             l.cover->gameObject()->SetActive(true);
             l.cover->SetRaycastTarget(false);
         },
         true},
        {"covered by a higher canvas",
         [](Layout&) { MakeImage("Dim", MakeCanvas("Over", 10), {0, 0, 1080, 1920}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout l{};
        l.canvas = MakeCanvas("Canvas");
        l.panel = MakeImage("Panel", l.canvas, {0, 0, 1080, 1920});
        l.play = MakeButton("Play", l.panel, {100, 100, 300, 120});
        l.label = MakeImage("Label", l.play, {10, 10, 100, 50});
        // Has the button's rectangle and comes later in the same panel, so it lies on top; it
        // stays inactive unless a case turns it on.
        l.cover = MakeImage("Cover", l.panel, {100, 100, 300, 120});
        l.cover->gameObject()->SetActive(false);
        int clicks = 0;
        l.play->onClick().AddListener([&] { ++clicks; });
        c.change(l);

        // The label sits at x 110..210 and y 110..160 on screen. (150, 130) is inside it, and
        // (250, 160) is on the button to its right.
        const Vector2 at = c.onLabel ? Vector2{150, 130} : Vector2{250, 160};
        Tap(at);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << "by touch";
        // Click names a button and not a point, so a tap on the label has no counterpart there. In
        // the other cases it must return whether the click went through, and the count rises from
        // 1 to 2.
        if (!c.onLabel) {
            EXPECT_EQ(events->Click(*l.play), c.clicks);
            EXPECT_EQ(clicks, c.clicks ? 2 : 0) << "by the driver";
        }
        // Removes every canvas, including the one a case may have added; left alive, that one
        // would cover the next round's button. Other root objects are kept.
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            if (root->GetComponent<Canvas>()) Destroy(root);
        Step();
    }
}

TEST_F(ClickTest, AClickIsDownAndUpOnTheSameControl) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* a = MakeButton("A", canvas, {0, 0, 200, 200});
    Button* b = MakeButton("B", canvas, {400, 0, 200, 200});
    Button* inner = MakeButton("Inner", a, {150, 150, 50, 50});  // screen 150..200
    std::string clicks;
    // Writes the button's name, so the string shows which buttons were clicked and in what order.
    for (Button* button : {a, b, inner}) button->onClick().AddListener([&clicks, button] { clicks += NameOf(button); });

    struct Case {
        const char* name;
        Vector2 down, up;
        const char* expected;
    };
    // The point may move between down and up as long as both hit the same button. Inner is a child
    // of A yet counts as a control of its own, so going down on A and up on Inner clicks neither.
    const std::vector<Case> cases = {
        {"down and up on A", {50, 50}, {50, 50}, "A"},
        {"down and up on A at another point", {10, 10}, {140, 100}, "A"},
        {"down on A, up on B", {50, 50}, {450, 50}, ""},
        {"down on A, up outside", {50, 50}, {900, 900}, ""},
        {"down outside, up on B", {900, 900}, {450, 50}, ""},
        {"down on A, up on its inner button", {50, 50}, {160, 160}, ""},
        {"the inner button, not the one above it", {160, 160}, {160, 160}, "Inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.expected);
    }

    // The button turns non-interactable while the finger is down: no click at the lift.
    clicks.clear();
    // The next step runs the frame with the touch down, and the two after it reach the lift at +
    // 3. The change between them falls while the finger is held.
    input.TouchDown(Time::frameCount() + 1, {50, 50}).TouchUp(Time::frameCount() + 3, {50, 50});
    Step();
    a->SetInteractable(false);
    Step(2);
    EXPECT_EQ(clicks, "");
    // Needed again for the two-finger check at the end, which expects a click on A.
    a->SetInteractable(true);

    // A canceled touch clicks nothing.
    input.TouchDown(Time::frameCount() + 1, {50, 50}).TouchCancel(Time::frameCount() + 2);
    Step(2);
    EXPECT_EQ(clicks, "");

    // The pressed button is destroyed before the lift.
    input.TouchDown(Time::frameCount() + 1, {450, 50}).TouchUp(Time::frameCount() + 3, {450, 50});
    Step();
    // The object is gone at the end of the next frame, one frame before the lift.
    Destroy(b->gameObject());
    Step(2);
    EXPECT_EQ(clicks, "");

    // Two fingers at once each make their own click.
    input.TouchDown(Time::frameCount() + 1, {50, 50}, 0).TouchDown(Time::frameCount() + 1, {160, 160}, 1);
    input.TouchUp(Time::frameCount() + 2, {50, 50}, 0).TouchUp(Time::frameCount() + 2, {160, 160}, 1);
    Step(2);
    EXPECT_EQ(clicks, "AInner");
}

// Reads the touches in Update, like the game's swipe detectors.
class TouchReader : public Component {
public:
    void Update() override {
        // Adds one entry per touch and frame, so the list shows what this reader saw over time.
        for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    }
    std::vector<TouchPhase> phases;
};

TEST_F(ClickTest, TheEventSystemHidesNoTouchFromOtherReaders) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* pause = MakeButton("Pause", canvas, {0, 0, 200, 200});
    int clicks = 0;
    pause->onClick().AddListener([&] { ++clicks; });
    auto* reader = GameObject::Create("Reader")->AddComponent<TouchReader>();
    Step();
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // The tap that clicked the button still appears here complete, one entry for the press and one
    // for the lift.
    EXPECT_EQ(reader->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    // The last frame run is the one with the lift, whose touch is still listed although the button
    // has used it.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(ClickTest, AFullScreenDimBlocksEverythingUnderThePopup) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panels = MakeRect("Panels", canvas, {0, 0, 1080, 1920});
    // Made after Panels under the same canvas, so whatever it holds lies above the panels.
    RectTransform* popups = MakeRect("Popups", canvas, {0, 0, 1080, 1920});
    Button* pause = MakeButton("Pause", panels, {900, 1700, 150, 150});
    Image* dim = MakeImage("Dim", popups, {0, 0, 1080, 1920});
    // A child of the dim, so it lies above it and stays reachable while the dim catches everything
    // else.
    Button* resume = MakeButton("Resume", dim, {340, 900, 400, 120});
    std::string clicks;
    pause->onClick().AddListener([&] { clicks += "pause "; });
    resume->onClick().AddListener([&] { clicks += "resume "; });

    // Lands within the pause button's rectangle, but the dim is on top, so nothing is added to the
    // string.
    Tap({950, 1750});
    Tap({500, 950});
    EXPECT_FALSE(events->Click(*pause));
    EXPECT_TRUE(events->Click(*resume));
    // Once from the tap and once from the direct click.
    EXPECT_EQ(clicks, "resume resume ");

    // The popup closes: the dim goes with it and the button below answers again.
    clicks.clear();
    RectOf(dim)->SetParent(panels);
    // As the first child it lies below the pause button, which would stay on top even if the dim
    // were shown.
    RectOf(dim)->SetAsFirstSibling();
    dim->gameObject()->SetActive(false);
    Tap({950, 1750});
    EXPECT_TRUE(events->Click(*pause));
    // Still a child of the dim, so it went inactive together with it.
    EXPECT_FALSE(events->Click(*resume));
    EXPECT_EQ(clicks, "pause pause ");
}

TEST_F(ClickTest, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Button", canvas, {0, 0, 200, 200});
    std::string calls;
    // The token is the way to remove this one listener later.
    const EventToken first = button->onClick().AddListener([&] { calls += "1"; });
    button->onClick().AddListener([&] { throw std::runtime_error("listener failed"); });
    button->onClick().AddListener([&] { calls += "3"; });
    GameObject* owner = GameObject::Create("Owner");
    // Tied to an owner object: it is dropped when the owner is destroyed, without a token.
    button->onClick().AddListener(*owner, [&] { calls += "4"; });
    EXPECT_EQ(button->onClick().listenerCount(), 4);

    // A throwing listener is logged and the others still run.
    EXPECT_TRUE(events->Click(*button));
    // Listeners run in the order they were added, and the second one throws without writing
    // anything.
    EXPECT_EQ(calls, "134");
    EXPECT_EQ(log.Count("listener failed"), 1);

    button->onClick().RemoveListener(first);
    Destroy(owner);
    Step();
    // The first went by its token and the fourth with its owner, which leaves the throwing one and
    // the one that writes 3.
    EXPECT_EQ(button->onClick().listenerCount(), 2);
    calls.clear();
    Tap({100, 100});
    EXPECT_EQ(calls, "3");

    button->onClick().RemoveAllListeners();
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    // Wiring a panel again after clearing leaves one listener, not two.
    button->onClick().AddListener([&] { calls += "x"; });
    EXPECT_EQ(button->onClick().listenerCount(), 1);
    calls.clear();
    EXPECT_TRUE(events->Click(*button));
    EXPECT_EQ(calls, "x");
}

TEST_F(ClickTest, AToggleFlipsOnAClickAndReportsOnlyRealChanges) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Sound", canvas, {0, 0, 200, 100});
    // Shares the object with the image, whose rectangle gives the tap something to hit.
    auto* toggle = image->gameObject()->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged().AddListener([&](bool on) { seen.push_back(on); });

    Tap({50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(events->Click(*toggle));
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(false);  // no change
    // Changes the state but tells no listener, so the next SetIsOn(false) is a real change again
    // and is reported.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    toggle->SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(toggle->isOn());
    // True from the tap, false from the direct click, and false again after the silent switch to
    // true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(ClickTest, OnlyTheCurrentEventSystemDeliversTouches) {
    auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(log.CountContaining("more than one event system"), 1);
    // The one that was there first stays current when another is added.
    EXPECT_EQ(EventSystem::current(), events);
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Button", canvas, {0, 0, 200, 200});
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Tap({50, 50});
    // If both event systems handled the touch, this would be 2.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(second->Click(*button));
    EXPECT_EQ(clicks, 1);

    Destroy(events->gameObject());
    // The first system leaves at the end of this frame, and the second then takes over without
    // being asked.
    Step();
    EXPECT_EQ(EventSystem::current(), second);
    Tap({50, 50});
    EXPECT_TRUE(second->Click(*button));
    // One click from before, one from the tap and one from the direct call on the new current
    // system.
    EXPECT_EQ(clicks, 3);

    // A disabled event system delivers nothing and its drivers do nothing.
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({50, 50});
    EXPECT_FALSE(second->Click(*button));
    EXPECT_EQ(clicks, 3);
}

}  // namespace

namespace {

TEST_F(ClickTest, WithAReferenceSizeTouchesInScreenPixelsLandOnTheUIAuthoredInReferenceUnits) {
    // The window's case: a 540 x 960 screen showing UI authored for 1080 x 1920.
    Screen::SetSize(540, 960);
    // The screen has half the reference size on both axes, so a touch is doubled to get UI units.
    Canvas::SetReferenceSize({1080, 1920});
    Canvas* canvas = MakeCanvas("Canvas");
    Button* play = MakeButton("Play", canvas, {440, 900, 200, 120});  // centre (540, 960) in UI units
    int clicks = 0;
    play->onClick().AddListener([&] { ++clicks; });
    // The rectangle stays in reference units and is not halved to screen pixels.
    EXPECT_TRUE(UITestSupport::SameRect(play->rectTransform()->screenRect(), {440, 900, 200, 120}));

    // 270 * 2 = 540 and 480 * 2 = 960, the centre of the button.
    Tap({270, 480});  // the same spot in screen pixels
    EXPECT_EQ(clicks, 1);
    // Doubled, this is (1080, 1920), well outside the button.
    Tap({540, 960});  // that would be the button in UI units, but it is off the screen's far corner
    EXPECT_EQ(clicks, 1);
    // Set on the class and not on this one canvas, so it is cleared instead of being left for
    // later canvases.
    Canvas::ClearReferenceSize();
}

}  // namespace
