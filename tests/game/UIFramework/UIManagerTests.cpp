/*
 * Checks which UI manager is current as scenes change, how duplicates are refused, and how the
 * shared money bar moves between managers. The tests build canvases with managers by hand inside
 * registered but empty scenes, call Initialize, and load other scenes to destroy whatever is not
 * persistent. The global manager lives across these loads, while game and menu managers go with
 * their scene. Warnings and errors are read back from the captured log.
 */
#include <map>
#include <string>
#include <vector>

#include "PanelFrameworkTest.h"
#include "General/SingletonRule.h"
#include "UI/UIManagers/GameUIManager.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace Engine;
using namespace TulverminkRemaster::UI;
using namespace PanelFrameworkTests;

namespace {

constexpr int kMenuScene = 1;
constexpr int kGameScene = 2;

class UIManagerTest : public TestSupport::EngineTest {
protected:
    // The scenes get empty build functions, so loading one brings no manager of its own and each
    // test decides what exists.
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
        SceneManager::RegisterScene(kMenuScene, "Menu", [](Scene&) {});
        SceneManager::RegisterScene(kGameScene, "Game", [](Scene&) {});
    }

    // A root canvas carrying the manager, with the manager's five parents under it.
    template <class TManager>
    TManager* MakeManager(const std::string& name, int sortOrder = 0) {
        auto* canvas = RectTransform::CreateObject(name);
        canvas->gameObject()->AddComponent<Canvas>()->SetSortOrder(sortOrder);
        auto* manager = canvas->gameObject()->AddComponent<TManager>();
        // Keyed by address and not erased when a manager dies, so look up living managers only.
        parents[manager] = TestSupport::MakeManagerParents(*manager, canvas);
        return manager;
    }
    // The step lets the load and the end-of-frame destruction finish before the test continues.
    static void Load(int buildIndex) {
        SceneManager::LoadScene(buildIndex);
        Step();
    }
    // Keeps the order in which the entries were logged, which the preparation-order test depends
    // on.
    std::vector<std::string> LinesAtLeast(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level >= level) out.push_back(e.text);
        return out;
    }

    std::map<const UIManager*, TestSupport::ManagerParents> parents;
};

// One long run through the scenes: global, game, duplicates of both, menu twice, then game again.
// The steps build on each other, so their order matters.
TEST_F(UIManagerTest, CurrentManagerFollowsTheScenesAndDuplicatesAreRefused) {
    auto* global = MakeManager<GlobalUIManager>("GlobalCanvas", 50);
    const Ref<GlobalUIManager> globalRef(global);
    global->Initialize();
    EXPECT_EQ(UIManager::CurrentUIManager(), global) << "only the init scene is loaded";
    EXPECT_EQ(GlobalUIManager::Instance(), global);
    // Initialize has moved the global canvas to the persistent scene, and this is what lets it
    // outlive the loads below.
    EXPECT_EQ(global->gameObject()->scene(), SceneManager::PersistentScene());

    Load(kGameScene);
    auto* game = MakeManager<GameUIManager>("GameCanvas");
    game->Initialize();
    // A game manager takes over from the global one as soon as it is initialized.
    EXPECT_EQ(UIManager::CurrentUIManager(), game);
    EXPECT_EQ(GameUIManager::Instance(), game);

    log.Clear();
    global->Initialize();
    EXPECT_EQ(UIManager::CurrentUIManager(), game) << "a repeated global Initialize keeps the current manager";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    auto* secondGame = MakeManager<GameUIManager>("SecondGameCanvas");
    secondGame->Initialize();
    EXPECT_EQ(log.Count(GameUIManager::kDuplicateMessage), 1);
    EXPECT_EQ(GameUIManager::Instance(), game);
    EXPECT_EQ(UIManager::CurrentUIManager(), game);

    // Unlike the second game manager above, this one is also checked for its end: it is gone after
    // one frame, and the current manager is untouched.
    auto* secondGlobal = MakeManager<GlobalUIManager>("SecondGlobalCanvas", 50);
    const Ref<GlobalUIManager> secondGlobalRef(secondGlobal);
    secondGlobal->Initialize();
    EXPECT_EQ(log.Count(TulverminkRemaster::General::kDuplicateSingletonMessage), 1);
    EXPECT_EQ(GlobalUIManager::Instance(), global);
    EXPECT_EQ(UIManager::CurrentUIManager(), game);
    Step();
    EXPECT_FALSE(secondGlobalRef.IsAlive());

    Load(kMenuScene);
    EXPECT_EQ(GameUIManager::Instance(), nullptr) << "destroyed with its scene";
    // The current manager becomes null when its scene goes. It does not fall back to the global
    // manager, although that one is still alive.
    EXPECT_EQ(UIManager::CurrentUIManager(), nullptr);
    EXPECT_TRUE(globalRef.IsAlive()) << "the global manager survives every scene change";

    log.Clear();
    // The second visit loads the menu scene again, which destroys the first menu manager. The new
    // one must then register without a duplicate error.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("menu visit " + std::to_string(visit));
        if (visit == 2) Load(kMenuScene);
        auto* menu = MakeManager<MenuUIManager>("MenuCanvas");
        menu->Initialize();
        EXPECT_EQ(UIManager::CurrentUIManager(), menu);
        EXPECT_EQ(MenuUIManager::Instance(), menu);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    auto* secondMenu = MakeManager<MenuUIManager>("SecondMenuCanvas");
    secondMenu->Initialize();
    EXPECT_EQ(log.Count(MenuUIManager::kDuplicateMessage), 1);
    EXPECT_NE(UIManager::CurrentUIManager(), secondMenu);

    Load(kGameScene);
    // The log was cleared after the first game manager's duplicate was reported, so the count of 0
    // below covers the time since then.
    auto* nextGame = MakeManager<GameUIManager>("GameCanvas");
    nextGame->Initialize();
    EXPECT_EQ(GameUIManager::Instance(), nextGame);
    EXPECT_EQ(log.Count(GameUIManager::kDuplicateMessage), 0) << "the earlier game manager is gone and counts as none";
}

// The managers have their parents but no panels, so the log must hold one entry per missing panel
// and nothing else. The game manager is initialized first, which puts its five lines before the
// two of the global manager.
TEST_F(UIManagerTest, UnassignedPanelsAreReportedInPreparationOrder) {
    MakeManager<GameUIManager>("GameCanvas")->Initialize();
    MakeManager<GlobalUIManager>("GlobalCanvas", 50)->Initialize();
    const std::vector<std::string> expected = {
        "GameUIManager has no _gameplayPanel", "GameUIManager has no _pausePanel",
        "GameUIManager has no _continuePanel", "GameUIManager has no _deadPanel",
        "GameUIManager has no _healPanel",     "GlobalUIManager has no _moneyPanel",
        "GlobalUIManager has no _setUserNamePanel",
    };
    EXPECT_EQ(LinesAtLeast(LogLevel::Warning), expected);
}

// The bar starts under the global manager, is borrowed by the game manager, and is either handed
// back before the next load or left behind.
TEST_F(UIManagerTest, TheMoneyBarShowsUnderTheCallingManagerAndOnlyACaughtBarSurvivesTheScene) {
    using Bar = TestPanel<9>;
    for (bool caught : {true, false}) {
        SCOPED_TRACE(caught ? "caught before the scene change" : "left in the scene");
        auto* global = MakeManager<GlobalUIManager>("GlobalCanvas", 50);
        global->Initialize();
        auto* bar = RectTransform::CreateObject("MoneyBar", parents[global].money)->gameObject()->AddComponent<Bar>();
        const Ref<Bar> barRef(bar);
        // Preparing the bar registers it as the money panel and parks it under the global
        // manager's InactivePanels, which is why the first journal line below names that parent.
        global->InitializePanel<TestRecord>(*bar, {});
        ASSERT_EQ(global->MoneyPanel<Bar>(), bar);

        Load(kGameScene);
        auto* game = MakeManager<GameUIManager>("GameCanvas");
        game->Initialize();
        Journal().clear();
        game->ShowMoneyPanel<Bar>({"coins"});
        EXPECT_EQ(bar->transform()->parent(), parents[game].money->transform());
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        EXPECT_EQ(Journal().front(), "InitializeScreen(coins) under InactivePanels active=1 interactable=0");
        // The bar is hidden in place under the caller's money parent, not under InactivePanels. It
        // has no animation set, so this completes inside the call.
        game->HideMoneyPanel<Bar>();
        EXPECT_EQ(bar->transform()->parent(), parents[game].money->transform());
        EXPECT_FALSE(bar->gameObject()->activeSelf());
        // Shown once more, so that the bar is open and inside the game scene when the catch or the
        // load happens.
        game->ShowMoneyPanel<Bar>({"coins"}, {}, true);

        if (caught) {
            // Catching hides the bar and moves it back under the global manager's own money
            // parent, out of the scene about to be unloaded.
            global->CatchScreensForNotDestroyWhenSceneTransfer<Bar>();
            EXPECT_EQ(bar->transform()->parent(), parents[global].money->transform());
            EXPECT_FALSE(bar->gameObject()->activeSelf());
        }
        Load(kMenuScene);
        // An uncaught bar is destroyed with the game canvas, and its singleton must then read
        // null.
        EXPECT_EQ(barRef.IsAlive(), caught);
        EXPECT_EQ(Bar::Instance() != nullptr, caught);

        // Without this, the global manager of the second pass would be refused as a duplicate.
        Destroy(global->gameObject());
        Step();
    }
}

// No bar is ever created here, so both calls must end in one logged message each instead of using
// a null panel.
TEST_F(UIManagerTest, MoneyBarOperationsWithoutARegisteredBarAreReported) {
    using Bar = TestPanel<9>;
    auto* game = MakeManager<GameUIManager>("GameCanvas");
    game->ShowMoneyPanel<Bar>({"coins"});
    game->HideMoneyPanel<Bar>();
    EXPECT_EQ(log.Count("There is no MoneyPanel registered to show"), 1);
    EXPECT_EQ(log.Count("There is no MoneyPanel registered to hide"), 1);
}

}  // namespace
