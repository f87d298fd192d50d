#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Tutorial/TutorialComponents.h"
#include "UI/Panels/Tutorial/DoubleTapToUsePowerTutorial.h"
#include "UI/Panels/Tutorial/InGameMoveHandTutorialPanel.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace {

using namespace TulverminkRemaster;

constexpr float kDt = 0.05f;

testing::AssertionResult Near(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance = 0.5f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// The shipped hint templates, copied the way a tutorial step copies them.
class TutorialHintTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Gameplay::Tutorial::RegisterTutorialComponents();
    }
    static Engine::GameObject* Copy(const std::string& name) {
        const Engine::Template* tmpl = Engine::TemplateRegistry::Load("templates/tutorial/hints/" + name + ".json");
        return tmpl ? Engine::Instantiate(*tmpl) : nullptr;
    }
    static void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    // The hint draws on a root canvas of its own between the game's and the global one, and no
    // point of the screen is taken by it.
    static void ExpectOverlayThatBlocksNothing(Engine::GameObject& copy) {
        const auto canvases = copy.GetComponentsInChildren<Engine::Canvas>();
        ASSERT_EQ(canvases.size(), 1u);
        EXPECT_TRUE(canvases[0]->isRootCanvas());
        EXPECT_EQ(canvases[0]->sortOrder(), 20);
        for (const Engine::Image* image : copy.GetComponentsInChildren<Engine::Image>())
            EXPECT_FALSE(image->raycastTarget()) << image->gameObject()->name();
        for (float x = 60; x < 1080; x += 120)
            for (float y = 60; y < 1920; y += 120) EXPECT_EQ(Engine::UITree::Raycast({x, y}), nullptr);
    }
};

TEST_F(TutorialHintTest, ASwipeHintShowsItsArrowAndSweepsTheHandThatWayAndBackForever) {
    struct Case {
        const char* name;
        const char* arrow;
        Engine::Vector2 travel;
    };
    for (const Case& c : {Case{"SwipeLeftHint", "sprites/ui/arrow_left.png", {-240, 0}},
                          Case{"SwipeRightHint", "sprites/ui/arrow_right.png", {240, 0}},
                          Case{"SwipeUpHint", "sprites/ui/arrow_up.png", {0, 240}},
                          Case{"SwipeDownHint", "sprites/ui/arrow_down.png", {0, -240}}}) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* copy = Copy(c.name);
        ASSERT_NE(copy, nullptr);
        auto* hint = copy->GetComponent<UI::InGameMoveHandTutorialPanel>();
        ASSERT_NE(hint, nullptr);
        ExpectOverlayThatBlocksNothing(*copy);
        EXPECT_EQ(hint->WayImage()->sprite().path, c.arrow);
        const Engine::Vector2 start = hint->CursorStart()->position();
        EXPECT_TRUE(Near(hint->CursorEnd()->position() - start, c.travel));
        EXPECT_TRUE(Near(hint->Cursor()->position(), start));

        // In-out sine: halfway in time is halfway along; a second reaches the end, two are back.
        Seconds(0.5f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), start + c.travel * 0.5f));
        Seconds(0.5f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), start + c.travel));
        Seconds(1.0f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), start));
        Seconds(10.5f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), start + c.travel * 0.5f)) << "it keeps going";

        // Its tween dies with the copy.
        EXPECT_GT(Engine::Tweens::ActiveCount(), 0);
        Engine::Destroy(copy);
        Step(2, kDt);
        EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    }
}

TEST_F(TutorialHintTest, TheDoubleTapHintLoopsInTapTapAndBackEveryOnePointFourSeconds) {
    Engine::GameObject* copy = Copy("DoubleTapHint");
    ASSERT_NE(copy, nullptr);
    auto* hint = copy->GetComponent<UI::DoubleTapToUsePowerTutorial>();
    ASSERT_NE(hint, nullptr);
    ExpectOverlayThatBlocksNothing(*copy);
    const Engine::Vector2 tap = hint->CursorEnd()->position();
    const Engine::Vector2 start = hint->CursorStart()->position();
    EXPECT_TRUE(Near(hint->CursorMid()->position(), tap + Engine::Vector2{0, 40}));
    EXPECT_TRUE(Near(start, tap + Engine::Vector2{160, -160}));
    EXPECT_TRUE(Near(hint->Cursor()->position(), start));

    // Two loops: in at 0.6 s, up at 0.7, down at 0.8, out at 1.4, and the same from 1.4 on.
    EXPECT_FLOAT_EQ(UI::DoubleTapToUsePowerTutorial::LoopSeconds, 1.4f);
    for (float loop : {0.0f, 1.4f}) {
        SCOPED_TRACE(loop);
        Seconds(0.6f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), tap));
        Seconds(0.1f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), tap + Engine::Vector2{0, 40}));
        Seconds(0.1f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), tap));
        Seconds(0.3f);
        const Engine::Vector2 away = hint->Cursor()->position();
        EXPECT_FALSE(Near(away, tap, 5)) << "on its way back";
        EXPECT_FALSE(Near(away, start, 5)) << "on its way back";
        Seconds(0.3f);
        EXPECT_TRUE(Near(hint->Cursor()->position(), start));
    }

    Engine::Destroy(copy);
    Step(2, kDt);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
