#include <vector>

#include "UITest.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"

using namespace Engine;
using UITestSupport::SameRect;

namespace {

class LayoutTest : public UITestSupport::UITest {
protected:
    // A 400 x 600 group at (100, 200) with 10/20/30/40 padding (left, right, top, bottom).
    template <class Group>
    Group* MakeGroup(Component* parent, float spacing, ChildAlignment alignment) {
        RectTransform* rt = MakeRect("Group", parent, {100, 200, 400, 600});
        auto* g = rt->gameObject()->AddComponent<Group>();
        g->SetPadding({10, 20, 30, 40});
        g->SetSpacing(spacing);
        g->SetChildAlignment(alignment);
        return g;
    }
};

TEST_F(LayoutTest, ChildrenArePlacedInSiblingOrderByPaddingSpacingAndAlignmentAtTheirOwnSizes) {
    struct Case {
        const char* name;
        bool vertical;
        ChildAlignment alignment;
        std::vector<Rect> expected;  // of children 100x50 and 60x80
    };
    // Inner area: x 110..480, y 240..770 (370 x 530). Column content: 50 + 5 + 80 = 135 high;
    // row content: 100 + 5 + 60 = 165 wide.
    const std::vector<Case> cases = {
        {"column, upper left", true, ChildAlignment::UpperLeft, {{110, 720, 100, 50}, {110, 635, 60, 80}}},
        {"column, middle centre", true, ChildAlignment::MiddleCenter,
         {{245, 522.5f, 100, 50}, {265, 437.5f, 60, 80}}},
        {"column, lower right", true, ChildAlignment::LowerRight, {{380, 325, 100, 50}, {420, 240, 60, 80}}},
        {"row, upper left", false, ChildAlignment::UpperLeft, {{110, 720, 100, 50}, {215, 690, 60, 80}}},
        {"row, middle centre", false, ChildAlignment::MiddleCenter,
         {{212.5f, 480, 100, 50}, {317.5f, 465, 60, 80}}},
        {"row, lower right", false, ChildAlignment::LowerRight, {{315, 240, 100, 50}, {420, 240, 60, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas("Canvas");
        LayoutGroup* group = c.vertical ? static_cast<LayoutGroup*>(MakeGroup<VerticalLayout>(canvas, 5, c.alignment))
                                        : MakeGroup<HorizontalLayout>(canvas, 5, c.alignment);
        // Children made with other anchors and pivots than the group's keep them, and their sizes.
        RectTransform* a = MakeRect("A", group, {0, 0, 100, 50});
        RectTransform* b = MakeRect("B", group, {0, 0, 60, 80});
        b->SetAnchorMin({0.5f, 0.5f});
        b->SetAnchorMax({0.5f, 0.5f});
        b->SetPivot({0.25f, 0.75f});
        Step();
        EXPECT_TRUE(SameRect(a->screenRect(), c.expected[0]));
        EXPECT_TRUE(SameRect(b->screenRect(), c.expected[1]));
        EXPECT_EQ(b->anchorMin(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(b->pivot(), (Vector2{0.25f, 0.75f}));
        Application::ResetForTests();
    }
}

TEST_F(LayoutTest, InactiveDoomedAndIgnoredChildrenTakeNoSpaceAndRowsRebuiltInOneFrameSitInPlace) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = MakeGroup<VerticalLayout>(canvas, 0, ChildAlignment::UpperLeft);
    RectTransform* hidden = MakeRect("Hidden", group, {0, 0, 100, 50});
    hidden->gameObject()->SetActive(false);
    RectTransform* ignored = MakeRect("Ignored", group, {3, 4, 100, 50});
    ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(MakeRect("Old", group, {0, 0, 100, 50}));
    Step();
    EXPECT_TRUE(SameRect(rows[0]->screenRect(), {110, 720, 100, 50}));
    EXPECT_TRUE(SameRect(ignored->screenRect(), {103, 204, 100, 50}));

    // A fill: the old rows are destroyed (freed only at the end of the frame) and new ones built,
    // all in one Update.
    struct Refill final : Component {
        std::vector<RectTransform*>* rows;
        LayoutGroup* group;
        std::vector<RectTransform*> made;
        void Update() override {
            if (!made.empty()) return;
            for (RectTransform* r : *rows) Destroy(r->gameObject());
            for (int i = 0; i < 2; ++i) made.push_back(MakeRect("New", group, {0, 0, 100, 50}));
        }
    };
    auto* refill = GameObject::Create("Refill")->AddComponent<Refill>();
    refill->rows = &rows;
    refill->group = group;
    Step();
    ASSERT_EQ(refill->made.size(), 2u);
    EXPECT_TRUE(SameRect(refill->made[0]->screenRect(), {110, 720, 100, 50}));
    EXPECT_TRUE(SameRect(refill->made[1]->screenRect(), {110, 670, 100, 50}));

    // Activating the hidden child puts it first again at the next pass.
    hidden->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(SameRect(hidden->screenRect(), {110, 720, 100, 50}));
    EXPECT_TRUE(SameRect(refill->made[0]->screenRect(), {110, 670, 100, 50}));
}

TEST_F(LayoutTest, AResizedChildMovesItsSiblingsBeforeTheNextTapIsDispatched) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = MakeGroup<VerticalLayout>(canvas, 0, ChildAlignment::UpperLeft);
    RectTransform* first = MakeRect("First", group, {0, 0, 100, 50});
    Button* second = MakeButton("Second", group, {0, 0, 100, 50});
    int clicks = 0;
    second->onClick().AddListener([&] { ++clicks; });
    Step();
    // Between frames the first row grows by 200: the second row must be hit at its new place in
    // the very next frame's input, not one frame late.
    first->SetSizeDelta({100, 250});
    Tap({150, 495});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(SameRect(RectOf(second)->screenRect(), {110, 470, 100, 50}));
    EXPECT_FALSE(group->IsDirty());
}

TEST_F(LayoutTest, FittedInnerGroupsAreMeasuredByTheirOuterGroupInTheSamePass) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* outer = MakeGroup<VerticalLayout>(canvas, 10, ChildAlignment::UpperLeft);
    outer->SetFitContent(true);
    // The inner row fits its width to its children; the column fits its height to the row and a
    // fixed child.
    RectTransform* innerRect = MakeRect("Row", outer, {0, 0, 10, 60});
    auto* inner = innerRect->gameObject()->AddComponent<HorizontalLayout>();
    inner->SetSpacing(30);
    inner->SetFitContent(true);
    for (int i = 0; i < 3; ++i) MakeRect("Tile", inner, {0, 0, 40, 60});
    RectTransform* after = MakeRect("After", outer, {0, 0, 100, 20});
    RectTransform* outerRect = RectOf(outer);
    const float topBefore = outerRect->screenRect().yMax();

    RebuildNow(*outerRect);
    EXPECT_FLOAT_EQ(innerRect->rect().width, 3 * 40 + 2 * 30);
    EXPECT_FLOAT_EQ(inner->PreferredSize(), 180);
    // 30 top + 60 + 10 + 20 + 40 bottom; the outer rect's pivot is at its bottom, so it grows up.
    EXPECT_FLOAT_EQ(outerRect->rect().height, 160);
    EXPECT_FLOAT_EQ(outerRect->screenRect().yMin(), 200);
    EXPECT_NE(outerRect->screenRect().yMax(), topBefore);
    EXPECT_TRUE(SameRect(after->screenRect(), {110, 240, 100, 20}));
    // Nothing is left for the frame's passes.
    EXPECT_FALSE(outer->IsDirty());
    EXPECT_FALSE(inner->IsDirty());
}

TEST_F(LayoutTest, AGroupUnderAnInactivePanelIsLaidOutBeforeThePanelShows) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0, 1080, 1920});
    panel->gameObject()->SetActive(false);
    RectTransform* list = MakeRect("List", panel, {0, 0, 500, 1000});
    list->gameObject()->AddComponent<VerticalLayout>();
    MakeRect("A", list, {0, 0, 100, 100});
    RectTransform* b = MakeRect("B", list, {0, 0, 100, 100});
    Step();
    EXPECT_TRUE(SameRect(b->screenRect(), {0, 800, 100, 100}));
}

}  // namespace
