#include "UITest.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

using namespace Engine;

namespace {

class RectPositionTest : public UITestSupport::UITest {};

// SetPosition is the inverse of position() under any placement of the parent: stretched anchors,
// an off-centre pivot and a scaled parent.
TEST_F(RectPositionTest, SetPositionSolvesTheAnchoredPositionUnderAnyParent) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas, {100, 200, 400, 300});
    parent->SetLocalScale({2, 0.5f, 1});
    RectTransform* child = RectTransform::CreateObject("Child", parent);
    child->SetAnchorMin({0.2f, 0.1f});
    child->SetAnchorMax({0.6f, 0.9f});
    child->SetPivot({0.25f, 0.75f});
    child->SetSizeDelta({10, -20});

    for (const Vector2 target : {Vector2{540, 960}, Vector2{-540, 2880}, Vector2{0, -1920}}) {
        child->SetPosition(target);
        EXPECT_NEAR(child->position().x, target.x, 1e-2f);
        EXPECT_NEAR(child->position().y, target.y, 1e-2f);
    }
    // The size and anchors are untouched.
    EXPECT_EQ(child->sizeDelta(), (Vector2{10, -20}));

    // A parent flattened on one axis: that axis keeps its value, the other is solved.
    parent->SetLocalScale({1, 0, 1});
    const float before = child->anchoredPosition().y;
    child->SetPosition({300, 50});
    EXPECT_NEAR(child->position().x, 300, 1e-2f);
    EXPECT_EQ(child->anchoredPosition().y, before);
}

TEST_F(RectPositionTest, MoveToTakesItsStartAtFirstPlayAndEndsOnThePoint) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* part = RectTransform::CreateObject("Part", RectOf(canvas));
    part->SetPosition({540, 2880});
    Tween move = UITweens::MoveTo(part, {540, 960}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    bool done = false;
    move.OnComplete([&] { done = true; });
    // Moved elsewhere before the delay ends: the tween starts from there.
    part->SetPosition({540, 1960});
    Step(15 + 15);  // 0.25 s delay, then half of the move
    EXPECT_NEAR(part->position().y, 1460, 40);
    EXPECT_FALSE(done);
    Step(20);
    EXPECT_TRUE(done);
    EXPECT_NEAR(part->position().x, 540, 1e-3f);
    EXPECT_NEAR(part->position().y, 960, 1e-3f);

    // Kill by target stops it where it stands; completing jumps to the end.
    UITweens::MoveTo(part, {-540, 960}, 1.0f);
    Step(5);
    EXPECT_EQ(Tweens::Kill(part), 1);
    const float stopped = part->position().x;
    Step(5);
    EXPECT_EQ(part->position().x, stopped);
    UITweens::MoveTo(part, {1620, 960}, 1.0f).Complete();
    EXPECT_NEAR(part->position().x, 1620, 1e-3f);
}

}  // namespace
