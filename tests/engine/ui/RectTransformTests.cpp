/*
 * Checks how anchors, pivot, anchored position, size delta and scale become screen and local
 * rects, and how parents and sibling order change the result. The fixture hangs a stretched panel
 * in a canvas on a 1080 x 1920 screen, and the expected numbers in the table tests are worked out
 * from that panel's rect. Rects are read straight after the setters with no frame stepped in
 * between, so they must be up to date on each read. The last test ties sibling order to the draw
 * list and the raycast.
 */
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

using namespace Engine;
using UITestSupport::SameRect;

namespace {

class RectTransformTest : public UITestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        // Stretched over the screen, 40 px in from the sides and 60 px from top and bottom.
        panel = RectTransform::CreateObject("Panel", RectOf(canvas));
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        // With anchors in opposite corners the size delta is added to the parent's size: 1080 - 80
        // = 1000 wide and 1920 - 120 = 1800 high, centred at (540, 960).
        panel->SetSizeDelta({-80, -120});
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotPositionSizeAndScalePlaceTheRect) {
    ASSERT_TRUE(SameRect(panel->screenRect(), {40, 60, 1000, 1800}));

    // expectedLocal is the rect before scaling, measured from the pivot; expectedScreen has the
    // scale and the parents applied.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 scale;
        Rect expectedScreen;
        Vector2 expectedPivotPoint;
        Rect expectedLocal;
    };
    // The anchors span a part of the 1000 x 1800 panel, the size delta is added to that span, and
    // the anchored position moves the pivot from its matching point in the span. In the last case
    // the span is 500 x 900, so the size is 480 x 800; the pivot lands at (540 + 5, 510) and the
    // left edge at 545 - 240 = 305. A negative scale flips the rect to the other side of the
    // pivot, but its width is still reported as positive.
    const std::vector<Case> cases = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {1, 1, 1},
         {440, 910, 200, 100}, {540, 960}, {-100, -50, 200, 100}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1},
         {50, 80, 100, 50}, {50, 80}, {0, 0, 100, 50}},
        {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1, 1},
         {930, 1790, 100, 50}, {1030, 1840}, {-100, -50, 100, 50}},
        {"top bar stretched across", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {-100, 80}, {1, 1, 1},
         {90, 1750, 900, 80}, {540, 1830}, {-450, -80, 900, 80}},
        {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {0, 0}, {200, 100}, {1, 1, 1},
         {490, 885, 200, 100}, {540, 960}, {-50, -75, 200, 100}},
        {"scaled about its pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 0}, {50, 50}, {2, 2, 1},
         {640, 960, 100, 100}, {640, 960}, {0, 0, 50, 50}},
        {"mirrored by a negative scale", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {50, 50}, {-1, 1, 1},
         {490, 960, 50, 50}, {540, 960}, {0, 0, 50, 50}},
        {"stretched both ways with margins", {.25f, 0}, {.75f, .5f}, {.5f, .5f}, {5, 0}, {-20, -100}, {1, 1, 1},
         {305, 110, 480, 800}, {545, 510}, {-240, -400, 480, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::CreateObject(c.name, panel);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetLocalScale(c.scale);
        EXPECT_TRUE(SameRect(rt->screenRect(), c.expectedScreen));
        EXPECT_TRUE(SameRect(rt->rect(), c.expectedLocal));
        // position() is the pivot's point on the screen, which the object's own scale does not
        // move.
        EXPECT_NEAR(rt->position().x, c.expectedPivotPoint.x, 1e-3f);
        EXPECT_NEAR(rt->position().y, c.expectedPivotPoint.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, ScalesAndRectsComposeDownTheChain) {
    // A child scaled by 2 whose own child sits at its upper right corner.
    RectTransform* scaled = MakeRect("Scaled", panel, {0, 0, 50, 50});
    // Only the anchors move to the centre; the pivot stays at the lower left, so at scale 2 the
    // rect runs from (640, 960) to (740, 1060).
    scaled->SetAnchorMin({.5f, .5f});
    scaled->SetAnchorMax({.5f, .5f});
    scaled->SetAnchoredPosition({100, 0});
    scaled->SetLocalScale({2, 2, 1});
    RectTransform* corner = RectTransform::CreateObject("Corner", scaled);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetSizeDelta({10, 10});
    // The corner's centre sits on (740, 1060) and its 10 px side doubles to 20 through the
    // parent's scale, so the rect starts 10 px to the left and below.
    EXPECT_TRUE(SameRect(corner->screenRect(), {730, 1050, 20, 20}));
    EXPECT_NEAR(corner->position().x, 740, 1e-3f);
    EXPECT_NEAR(corner->position().y, 1060, 1e-3f);

    // The canvas covers the screen whatever its own values say, and follows the screen size.
    RectTransform* canvasRect = RectOf(canvas);
    canvasRect->SetAnchoredPosition({300, 300});
    canvasRect->SetSizeDelta({10, 10});
    EXPECT_TRUE(SameRect(canvasRect->screenRect(), {0, 0, 1080, 1920}));
    Screen::SetSize(720, 1280);
    EXPECT_TRUE(SameRect(canvasRect->screenRect(), {0, 0, 720, 1280}));
    // The margins are in pixels and stay at 40 and 60: 720 - 80 = 640 and 1280 - 120 = 1160.
    EXPECT_TRUE(SameRect(panel->screenRect(), {40, 60, 640, 1160}));
}

TEST_F(RectTransformTest, SetParentKeepsLocalValuesNotTheScreenRect) {
    RectTransform* open = MakeRect("Open", canvas, {500, 1000, 300, 300});
    RectTransform* other = MakeRect("Other", open, {0, 0, 10, 10});
    RectTransform* item = MakeRect("Item", panel, {10, 20, 100, 50});
    item->SetLocalScale({1.5f, 1.5f, 1});
    // The turn is set to see it carried to the new parent; screenRect() leaves it out and still
    // gives 100 x 1.5 by 50 x 1.5.
    item->transform()->SetLocalEulerAngles({0, 0, 30});
    const Quaternion rotation = item->transform()->localRotation();
    ASSERT_TRUE(SameRect(item->screenRect(), {50, 80, 150, 75}));

    item->SetParent(open);
    EXPECT_EQ(item->parentRect(), open);
    EXPECT_EQ(item->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(item->sizeDelta(), Vector2(100, 50));
    EXPECT_EQ(item->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(item->pivot(), Vector2(0, 0));
    EXPECT_EQ(item->localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(item->transform()->localRotation(), rotation);
    // The same local values inside the new parent's rect.
    EXPECT_TRUE(SameRect(item->screenRect(), {510, 1020, 150, 75}));
    // It joins as the last child, after the one already there.
    EXPECT_EQ(item->GetSiblingIndex(), 1);
    EXPECT_EQ(other->GetSiblingIndex(), 0);

    // Between two parents that share one full-screen rect nothing moves on the screen.
    RectTransform* shown = RectTransform::CreateObject("Shown", RectOf(canvas));
    RectTransform* hidden = RectTransform::CreateObject("Hidden", RectOf(canvas));
    // A zero size delta between opposite corners gives each parent exactly the canvas rect.
    for (RectTransform* parent : {shown, hidden}) {
        parent->SetAnchorMin({0, 0});
        parent->SetAnchorMax({1, 1});
        parent->SetSizeDelta({0, 0});
    }
    item->SetParent(shown);
    const Rect onShown = item->screenRect();
    item->SetParent(hidden->transform());
    EXPECT_TRUE(SameRect(item->screenRect(), onShown));
    EXPECT_TRUE(SameRect(onShown, {10, 20, 150, 75}));
}

TEST_F(RectTransformTest, SettingOneSideOfTheSizeKeepsTheOther) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, sizeDelta;
        bool width;
        float size;
        Rect expectedLocal;
    };
    // The panel is 1000 x 1800.
    const std::vector<Case> cases = {
        {"fixed anchors, width", {.5f, .5f}, {.5f, .5f}, {120, 64}, true, 300, {-150, -32, 300, 64}},
        {"fixed anchors, height", {.5f, .5f}, {.5f, .5f}, {120, 64}, false, 10, {-60, -5, 120, 10}},
        {"stretched across, width", {0, .5f}, {1, .5f}, {-100, 64}, true, 350, {-175, -32, 350, 64}},
        {"stretched both ways, height", {0, 0}, {1, 1}, {-100, -200}, false, 900, {-450, -450, 900, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::CreateObject(c.name, panel);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetSizeDelta(c.sizeDelta);
        // The setter has to turn the wanted size into a size delta: 350 across anchors 1000 px
        // apart takes 350 - 1000 = -650, while 300 on fixed anchors is the delta itself. The
        // expected rects also hold the side that was not set.
        if (c.width)
            rt->SetWidth(c.size);
        else
            rt->SetHeight(c.size);
        EXPECT_TRUE(SameRect(rt->rect(), c.expectedLocal));
    }
}

TEST_F(RectTransformTest, TheLastSiblingDrawsOnTop) {
    RectTransform* parent = MakeRect("Parent", canvas, {0, 0, 1080, 1920});
    // The three share one rect, so sibling order alone decides which is drawn last and which is
    // hit.
    for (const char* name : {"A", "B", "C"}) MakeImage(name, parent, {100, 100, 200, 200});
    auto drawn = [] {
        std::vector<UITree::DrawItem> items;
        UITree::CollectDrawList(items);
        std::string names;
        for (const auto& item : items) names += item.graphic->gameObject()->name();
        return names;
    };
    EXPECT_EQ(drawn(), "ABC");
    EXPECT_EQ(NameOf(UITree::Raycast({150, 150})), "C");

    RectTransform* a = parent->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(drawn(), "BCA");
    EXPECT_EQ(NameOf(UITree::Raycast({150, 150})), "A");
    a->SetAsFirstSibling();
    EXPECT_EQ(drawn(), "ABC");
    // The index counts places after A is taken out: B, C becomes B, A, C.
    a->SetSiblingIndex(1);
    EXPECT_EQ(drawn(), "BAC");
}

}  // namespace
