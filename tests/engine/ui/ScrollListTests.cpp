#include <vector>

#include "AllocationCounter.h"
#include "UITest.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollList.h"

using namespace Engine;
using UITestSupport::SameRect;

namespace {

// A 900 x 1000 list at (90, 400) on the screen, with rows of 900 x 200 and spacing 20: five rows
// are 1080 high, so the list scrolls by up to 80.
class ScrollListTest : public UITestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        RectTransform* backdrop = MakeRect("Backdrop", canvas, {0, 0, 1080, 1920});
        behind = backdrop->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Button>();
        behind->onClick().AddListener([this] { ++behindClicks; });
        list = ScrollList::Create(*RectOf(canvas));
        RectTransform* view = list->viewport();
        view->SetAnchorMin({0, 0});
        view->SetAnchorMax({0, 0});
        view->SetPivot({0, 0});
        view->SetAnchoredPosition({90, 400});
        view->SetSizeDelta({900, 1000});
        list->layout()->SetSpacing(20);
        for (int i = 0; i < 5; ++i) AddRow();
    }

    Button* AddRow() {
        RectTransform* row = RectTransform::CreateObject("Row", list->content());
        row->SetSizeDelta({900, 200});
        row->gameObject()->AddComponent<Image>();
        auto* b = row->gameObject()->AddComponent<Button>();
        const int index = static_cast<int>(rows.size());
        b->onClick().AddListener([this, index] { clicked.push_back(index); });
        rows.push_back(b);
        return b;
    }

    Canvas* canvas = nullptr;
    Button* behind = nullptr;
    int behindClicks = 0;
    ScrollList* list = nullptr;
    std::vector<Button*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, ThePositionStaysInsideTheContentAndFollowsItWhenItShrinks) {
    Step();
    EXPECT_FLOAT_EQ(list->content()->rect().height, 5 * 200 + 4 * 20);
    EXPECT_FLOAT_EQ(list->maxPosition(), 80);
    EXPECT_TRUE(SameRect(RectOf(rows[0])->screenRect(), {90, 1200, 900, 200}));

    EXPECT_TRUE(Scroll(*list, 50));
    EXPECT_FLOAT_EQ(list->position(), 50);
    EXPECT_FLOAT_EQ(NormalizedPosition(*list), 50.0f / 80.0f);
    EXPECT_TRUE(SameRect(RectOf(rows[0])->screenRect(), {90, 1250, 900, 200}));
    EXPECT_TRUE(Scroll(*list, 1000));
    EXPECT_FLOAT_EQ(NormalizedPosition(*list), 1);
    EXPECT_TRUE(Scroll(*list, -5000));
    EXPECT_FLOAT_EQ(list->position(), 0);

    // At the bottom, a row goes: the next pass clamps the list to the new end (here: all fits).
    list->SetNormalizedPosition(1);
    Destroy(rows[4]->gameObject());
    Step();
    EXPECT_FLOAT_EQ(list->maxPosition(), 0);
    EXPECT_FLOAT_EQ(list->position(), 0);
    EXPECT_FLOAT_EQ(NormalizedPosition(*list), 0);
    EXPECT_TRUE(SameRect(RectOf(rows[0])->screenRect(), {90, 1200, 900, 200}));

    // A list that is hidden cannot be scrolled by the driver, as a finger could not.
    list->gameObject()->SetActive(false);
    EXPECT_FALSE(Scroll(*list, 10));
}

TEST_F(ScrollListTest, TheViewportClipsDrawingAndHits) {
    std::vector<UITree::DrawItem> items;
    auto find = [&](const Component* c) -> const UITree::DrawItem* {
        for (const auto& item : items)
            if (item.graphic->gameObject() == c->gameObject()) return &item;
        return nullptr;
    };
    // Scrolled to the end, row 0 (y 1280..1480) reaches above the viewport (400..1400), and a
    // sixth row (180..380) lies wholly below it.
    Step();
    ASSERT_TRUE(Scroll(*list, 80));
    AddRow();
    Step();
    UITree::CollectDrawList(items);
    EXPECT_EQ(find(rows[5]), nullptr);
    const UITree::DrawItem* partly = find(rows[0]);
    ASSERT_NE(partly, nullptr);
    EXPECT_TRUE(partly->clipped);
    EXPECT_TRUE(SameRect(partly->clip, {90, 400, 900, 1000}));
    ASSERT_NE(find(behind), nullptr);
    EXPECT_FALSE(find(behind)->clipped);

    // A tap on row 0's rect but above the viewport goes to what is behind the list.
    EXPECT_TRUE(RectOf(rows[0])->screenRect().Contains({500, 1450}));
    Tap({500, 1450});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(behindClicks, 1);
    Tap({500, 1350});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(ScrollListTest, APressThatMovesPastTheThresholdScrollsAndClicksNothing) {
    Step();
    struct Case {
        const char* name;
        float moveBy;  // upwards, in the frame after the press, then lifted there
        bool clicks;
        float position;
    };
    for (const Case& c : {Case{"short move", 8, true, 0}, Case{"exactly the threshold", 10, true, 0},
                          Case{"long move", 60, false, 60}, Case{"longer than the list", 500, false, 80}}) {
        SCOPED_TRACE(c.name);
        list->SetPosition(0);
        clicked.clear();
        const std::int64_t f = Time::frameCount() + 1;
        input.TouchDown(f, {500, 1300}).TouchMove(f + 1, {500, 1300 + c.moveBy}).TouchUp(f + 2, {500, 1300 + c.moveBy});
        Step(3);
        EXPECT_EQ(clicked.size(), c.clicks ? 1u : 0u);
        EXPECT_FLOAT_EQ(list->position(), c.position);
    }
    // A lift far from the press with no move in between is no click either.
    clicked.clear();
    Tap({500, 1300}, {500, 1340});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollListTest, TheMouseWheelScrollsTheListUnderThePointer) {
    Step();
    for (int i = 0; i < 5; ++i) AddRow();  // 2180 high: room to scroll 1180
    Step();
    const std::int64_t f = Time::frameCount() + 1;
    // Down two notches over the list, then one up, then one over the backdrop outside it.
    input.MouseWheel(f, {500, 900}, -2).MouseWheel(f + 1, {500, 900}, 1).MouseWheel(f + 2, {500, 1700}, -1);
    Step();
    EXPECT_FLOAT_EQ(list->position(), 2 * ScrollList::WheelStep);
    Step();
    EXPECT_FLOAT_EQ(list->position(), ScrollList::WheelStep);
    Step();
    EXPECT_FLOAT_EQ(list->position(), ScrollList::WheelStep);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -1);
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(ScrollListTest, WarmFramesOfScrollingAndRelayoutAllocateNothing) {
    constexpr int kRounds = 12, kFramesPerRound = 6;
    for (int r = 0; r < kRounds; ++r) {
        const std::int64_t f = 1 + r * kFramesPerRound;
        input.TouchDown(f, {500, 1000}).TouchMove(f + 1, {500, 1050}).TouchUp(f + 2, {500, 1050});
        input.MouseWheel(f + 3, {500, 900}, 1);
    }
    auto round = [&](int r) {
        // Resizing a row each round makes every pass lay the column out again.
        RectOf(rows[1])->SetSizeDelta({900, r % 2 ? 180.0f : 200.0f});
        Step(kFramesPerRound);
    };
    for (int r = 0; r < 2; ++r) round(r);
    const auto before = TestSupport::AllocationCount();
    for (int r = 2; r < kRounds; ++r) round(r);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
    EXPECT_GT(list->maxPosition(), 0);
}

}  // namespace
