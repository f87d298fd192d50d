/*
 * Checks the money bar as it travels between the global canvas and a scene's own canvas: where it
 * hangs, what it shows and what it lets through to the controls below. BuildSceneUI makes a small
 * scene canvas whose manager can borrow the one bar that the fixture built. Balances flow from the
 * player controller into a record made by Live, and reach the texts only when that record is
 * handed to the bar. Parent names tell who holds the bar: "SceneMoney" for the scene, "Money" or
 * "InactivePanels" for the global canvas.
 */
#include <string>
#include <vector>

#include "GlobalPanelsTest.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/Panels/MoneyPanelDummyDataGenerator.h"
#include "UI/UIManagers/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace GlobalPanelsTests {
namespace {

// A scene's own manager, as the game and menu scenes have.
class SceneManagerUnderTest : public UI::UIManager {};

// Plain pointers into scene objects, valid until the scene is replaced. A test that loads another
// scene must keep an Engine::Ref to ask whether one of them is still alive.
struct SceneUI {
    SceneManagerUnderTest* manager;
    Engine::Transform* moneyParent;
    Engine::Button* topButton;  // where the bar is drawn
};

// Anchors at opposite corners with a zero size delta make the rect exactly as large as its parent,
// whatever the screen size.
Engine::RectTransform* FullScreen(const char* name, Engine::RectTransform* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

SceneUI BuildSceneUI() {
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("SceneCanvas");
    // Order 0 puts this canvas below the global one, whose sort order is checked to be above 0.
    root->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(0);
    auto* manager = root->gameObject()->AddComponent<SceneManagerUnderTest>();
    Engine::RectTransform* panels = FullScreen("ScenePanels", root);
    Engine::RectTransform* money = FullScreen("SceneMoney", root);
    Engine::RectTransform* openPopups = FullScreen("SceneOpenPopups", root);
    Engine::RectTransform* inactivePopups = FullScreen("SceneInactivePopups", root);
    // One layer serves as both of the first two parents, because these tests never need to tell
    // the two apart.
    manager->SetParents(panels->transform(), panels->transform(), openPopups->transform(),
                        inactivePopups->transform(), money->transform());
    // A control in the top strip of the screen, under where the bar shows its balances.
    Engine::RectTransform* top = Engine::RectTransform::CreateObject("TopButton", panels);
    // Anchored and pivoted at the top edge, with offset -40 and height 120, the button covers the
    // strip from 40 to 160 units below the top, across the full width.
    top->SetAnchorMin({0, 1});
    top->SetAnchorMax({1, 1});
    top->SetPivot({0.5f, 1});
    top->SetAnchoredPosition({0, -40});
    top->SetSizeDelta({0, 120});
    top->gameObject()->AddComponent<Engine::Image>();
    auto* button = top->gameObject()->AddComponent<Engine::Button>();
    return {manager, money->transform(), button};
}

class MoneyPanelTest : public GlobalPanelsTest {
protected:
    // Coin first, then gem, the same order as in the expected pairs.
    std::vector<std::string> Texts() { return {Bar().CoinText()->text(), Bar().GemText()->text()}; }
    // Builds a fresh record from the controller's present balances; it does not touch the bar.
    UI::MoneyPanelData Live() { return UI::MoneyPanelDataGenerator::Instance()->GenerateData(); }
};

TEST_F(MoneyPanelTest, TheGlobalCanvasDrawsAboveScenesAndHoldsItsFiveParentsAndTheHiddenBar) {
    EXPECT_EQ(global.canvas->sortOrder(), Scenes::GlobalCanvasSortOrder);
    // Scene canvases in these tests use 0, so anything above that draws over them.
    EXPECT_GT(Scenes::GlobalCanvasSortOrder, 0);
    EXPECT_EQ(UI::GlobalUIManager::Instance(), global.manager);
    EXPECT_EQ(UI::UIManager::CurrentUIManager(), global.manager);
    // Both lists name the parents in the same order, so one comparison catches a swapped pair as
    // well as a missing parent.
    const std::vector<Engine::Transform*> parents = {global.openPanelParent, global.moneyParent,
                                                     global.inactivePanelParent, global.openPopupParent,
                                                     global.inactivePopupParent};
    const std::vector<Engine::Transform*> managed = {global.manager->OpenPanelParent(), global.manager->MoneyParent(),
                                                     global.manager->InactivePanelParent(),
                                                     global.manager->OpenPopupParent(),
                                                     global.manager->InactivePopupParent()};
    EXPECT_EQ(parents, managed);
    // Popups draw over the bar, the bar over the panels.
    EXPECT_LT(global.openPanelParent->GetSiblingIndex(), global.moneyParent->GetSiblingIndex());
    EXPECT_LT(global.moneyParent->GetSiblingIndex(), global.openPopupParent->GetSiblingIndex());
    EXPECT_LT(global.openPopupParent->GetSiblingIndex(), global.inactivePopupParent->GetSiblingIndex());

    EXPECT_EQ(UI::MoneyPanel::Instance(), &Bar());
    EXPECT_EQ(global.manager->GetMoneyPanel(), &Bar());
    EXPECT_EQ(global.manager->GetSetUserNamePanel(), &Popup());
    EXPECT_FALSE(Bar().IsPopup());
    EXPECT_FALSE(Bar().gameObject()->activeSelf());
    // Prepared like any closed panel; the scene managers take it from there.
    EXPECT_EQ(ParentName(&Bar()), "InactivePanels");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(MoneyPanelTest, ShowsTheRecordInPlainDigitsAndThePlaceholderAsZeros) {
    struct Case {
        int coin, gem;
        std::vector<std::string> shown;
    };
    // The pairs cover zero, a number long enough to show a thousands separator, a negative balance
    // and the largest 32-bit int, which must print without wrapping.
    const std::vector<Case> cases = {
        {0, 0, {"0", "0"}},
        {300, 7, {"300", "7"}},
        {1234567, 1000, {"1234567", "1000"}},
        {-5, 2147483647, {"-5", "2147483647"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        controller->SetCoin(c.coin);
        controller->SetGem(c.gem);
        global.manager->ShowMoneyPanel(Live());
        Step();
        EXPECT_EQ(Texts(), c.shown);
        UI::MoneyPanelDummyDataGenerator placeholder;
        // Filling the bar directly, after real balances were shown, proves that the placeholder
        // overwrites both texts. It also leaves "0" behind, so the next case can't pass on old
        // text.
        Bar().InitializeScreen(placeholder.GenerateData());
        EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0"}));
    }
}

TEST_F(MoneyPanelTest, ARefreshInPlaceShowsNewBalancesWithoutMovingOrAnimatingTheBar) {
    SceneUI scene = BuildSceneUI();
    controller->SetCoin(300);
    controller->SetGem(4);
    scene.manager->ShowMoneyPanel(Live());
    Step();
    ASSERT_EQ(ParentName(&Bar()), "SceneMoney");
    ASSERT_TRUE(Bar().gameObject()->activeInHierarchy());
    ASSERT_EQ(Texts(), (std::vector<std::string>{"300", "4"}));

    // Taken after the frame that settled the opening, so any later rise can only come from the
    // refresh.
    const std::uint64_t transitions = Bar().TransitionCount();
    const int sibling = Bar().transform()->GetSiblingIndex();
    controller->AddCoin(55);
    controller->AddGem(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"300", "4"})) << "the bar changes only when filled";
    // 300 + 55 gives 355 and 4 + 3 gives 7. InitializeScreen only fills the texts, while
    // ShowMoneyPanel would also place the bar, which is why a refresh goes this way.
    Bar().InitializeScreen(Live());
    Step();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"355", "7"}));
    EXPECT_EQ(Bar().TransitionCount(), transitions);
    EXPECT_EQ(ParentName(&Bar()), "SceneMoney");
    EXPECT_EQ(Bar().transform()->GetSiblingIndex(), sibling);
}

TEST_F(MoneyPanelTest, TheBarTakesNoTouchesMeantForTheSceneControlsItCovers) {
    SceneUI scene = BuildSceneUI();
    int presses = 0;
    scene.topButton->onClick().AddListener([&] { ++presses; });
    scene.manager->ShowMoneyPanel(Live());
    Step();
    ASSERT_TRUE(Bar().gameObject()->activeInHierarchy());
    // Click goes through the hit test, so true means that the bar lying over the button did not
    // take the tap.
    EXPECT_TRUE(eventSystem->Click(*scene.topButton));
    // Parked under the global canvas, which draws over every scene, it still blocks nothing.
    global.manager->ShowMoneyPanel(Live());
    Step();
    EXPECT_EQ(ParentName(&Bar()), "Money");
    EXPECT_TRUE(eventSystem->Click(*scene.topButton));
    EXPECT_EQ(presses, 2);
}

TEST_F(MoneyPanelTest, BeforeASceneChangeTheBarGoesHomeAndOutlivesTheScene) {
    Engine::SceneManager::RegisterScene(1, "Next", [](Engine::Scene&) {});
    SceneUI scene = BuildSceneUI();
    // A Ref can still be asked after its object is destroyed, when the plain pointer in scene may
    // no longer be used.
    const Engine::Ref<UI::UIManager> sceneManager(scene.manager);
    controller->SetCoin(120);
    scene.manager->ShowMoneyPanel(Live());
    Step();
    ASSERT_EQ(ParentName(&Bar()), "SceneMoney");

    // Must run before LoadScene: while the bar hangs under SceneMoney it would be destroyed with
    // the scene. The move and the hiding happen within the call, so they are checked without a
    // frame in between.
    global.manager->CatchScreensForNotDestroyWhenSceneTransfer();
    EXPECT_EQ(ParentName(&Bar()), "Money");
    EXPECT_FALSE(Bar().gameObject()->activeSelf());
    Engine::SceneManager::LoadScene(1);
    Step(2);

    EXPECT_FALSE(sceneManager.IsAlive()) << "the scene's own UI is gone";
    ASSERT_EQ(UI::MoneyPanel::Instance(), global.moneyPanel);
    ASSERT_EQ(UI::SetUserNamePanel::Instance(), global.setUserNamePanel);
    ASSERT_EQ(UI::GlobalUIManager::Instance(), global.manager);
    // Read before the bar is filled again, so these are the texts it carried across the scene
    // change; the gem balance was never set and stays 0.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"120", "0"}));
    global.manager->ShowMoneyPanel(Live());
    Step();
    EXPECT_TRUE(Bar().gameObject()->activeInHierarchy());
}

TEST_F(MoneyPanelTest, ASecondBuildIsRefusedAndTheFirstPanelsStayRegistered) {
    Scenes::GlobalPanels second = Scenes::BuildGlobalPanels();
    // Watches the refused bar, since the pointer in second can't be used once the object is gone.
    const Engine::Ref<UI::MoneyPanel> secondBar(second.moneyPanel);
    // Destruction completes at the end of the frame, so the second bar may count as alive until
    // this step.
    Step();
    EXPECT_EQ(UI::GlobalUIManager::Instance(), global.manager);
    EXPECT_EQ(UI::MoneyPanel::Instance(), global.moneyPanel);
    EXPECT_EQ(UI::SetUserNamePanel::Instance(), global.setUserNamePanel);
    EXPECT_FALSE(secondBar.IsAlive());
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(MoneyPanelTest, TheLiveRecordReadsTheControllerAtEachCallAndZerosWithoutOne) {
    controller->SetCoin(40);
    controller->SetGem(2);
    // The record is a snapshot: adding 10 coins afterwards leaves first at 40, while the next call
    // reads 50.
    UI::MoneyPanelData first = Live();
    controller->AddCoin(10);
    UI::MoneyPanelData second = Live();
    EXPECT_EQ((std::vector<int>{first.Coin, first.Gem, second.Coin, second.Gem}), (std::vector<int>{40, 2, 50, 2}));

    // With the controller gone the generator falls back to zeros and logs the reason once for this
    // one call.
    controller.reset();
    UI::MoneyPanelData none = Live();
    EXPECT_EQ((std::vector<int>{none.Coin, none.Gem}), (std::vector<int>{0, 0}));
    EXPECT_EQ(log.Count("MoneyPanelDataGenerator has no PlayerDataController; the balances read as 0"), 1);
}

}  // namespace
}  // namespace GlobalPanelsTests
