/*
 * Runs the game scene end to end: one test loads it through the scene manager and starts the run
 * by finding the initializer as a component, the other uses the fixture's StartRun and inspects
 * the canvas. Both begin with the tutorial stored as completed. In the first, control goes from
 * the scene load through the awaited start to laid track and a moving character, and each stage is
 * asserted before the next uses its objects.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameRunTest.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GameplayInitializer.h"
#include "Gameplay/SectionController.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace RunFlowTests {
namespace {

using namespace TulverminkRemaster;

class GameSceneTest : public TestSupport::GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // The base SetUp runs first because prefs is used here. A completed tutorial keeps the
        // start from holding back input or laying tutorial sections, which would spoil the count
        // of default map sections below.
        prefs->SetTutorialCompleted();
    }
};

TEST_F(GameSceneTest, TheSceneLoadsByItsBuildIndexAndItsRunStartsOnTheDefaultMap) {
    Maps();
    ASSERT_TRUE(maps->MapReady());
    Scenes::RegisterGameScene();
    Engine::SceneManager::LoadScene(Scenes::GameSceneBuildIndex);
    Step();
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->buildIndex(), Scenes::GameSceneBuildIndex);

    // As the scene switcher finds it.
    auto* initializer = Engine::FindObjectOfType<Gameplay::GameplayInitializer>();
    ASSERT_NE(initializer, nullptr);
    auto* gameManager = Engine::FindObjectOfType<Gameplay::GameManager>();
    ASSERT_NE(gameManager, nullptr);
    // The panels must be in place before Initialize, since a starting run already asks for them.
    gameManager->SetPanels(&panels);
    Engine::Task<void> start = initializer->Initialize();
    ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }, 0.5f));
    ASSERT_TRUE(start.IsCompletedSuccessfully());

    auto* sections = Gameplay::SectionController::Instance();
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(EventCount("GameStarted"), 1);
    // The track ahead is the default map's: every laid section after the empty start is one of its
    // obstacle sections.
    const auto& mapSections = maps->ObstacleSectionDatas();
    int fromTheMap = 0;
    for (const auto& laid : sections->ObstacleSectionSpawners())
        if (std::find(mapSections.begin(), mapSections.end(), laid.ObstacleSectionSpawner->SectionData()) !=
            mapSections.end())
            ++fromTheMap;
    EXPECT_EQ(fromTheMap, static_cast<int>(sections->ObstacleSectionSpawners().size()) - 1);
    // With only the empty start laid, the check above would pass as 0 == 1 - 1, so at least one
    // real obstacle section is required too.
    EXPECT_GT(fromTheMap, 0);

    auto* character = Engine::FindObjectOfType<Gameplay::Character::CharacterManager>();
    ASSERT_NE(character, nullptr);
    const float z0 = character->transform()->position().z;
    Step(60);
    EXPECT_GT(character->transform()->position().z, z0 + 8.0f);
}

TEST_F(GameSceneTest, TheUiHasTheManagersParentsInDrawOrderAndAnEventSystem) {
    StartRun();
    ASSERT_NE(scene.canvas, nullptr);
    EXPECT_TRUE(scene.canvas->isRootCanvas());
    EXPECT_EQ(scene.canvas->sortOrder(), 0);
    EXPECT_EQ(scene.uiManager->gameObject(), scene.canvas->gameObject());
    EXPECT_EQ(Engine::EventSystem::current(), scene.eventSystem);

    // Shown and hidden panels share one parent; the money bar and then the popups draw later.
    const UI::GameUIManager& ui = *scene.uiManager;
    EXPECT_EQ(ui.OpenPanelParent(), scene.panelParent);
    EXPECT_EQ(ui.InactivePanelParent(), scene.panelParent);
    EXPECT_EQ(ui.MoneyParent(), scene.moneyParent);
    EXPECT_EQ(ui.OpenPopupParent(), scene.openPopupParent);
    EXPECT_EQ(ui.InactivePopupParent(), scene.inactivePopupParent);
    Engine::Transform* canvas = scene.canvas->transform();
    const std::vector<Engine::Transform*> order = {scene.panelParent, scene.moneyParent, scene.openPopupParent,
                                                   scene.inactivePopupParent};
    for (Engine::Transform* parent : order) EXPECT_EQ(parent->parent(), canvas);
    // Neighbours are compared pairwise with strict less, so the four indices must rise through the
    // whole list but may have other siblings between them.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->GetSiblingIndex(), order[i]->GetSiblingIndex());
}

}  // namespace
}  // namespace RunFlowTests
