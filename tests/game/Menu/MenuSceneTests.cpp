/*
 * Runs the built menu scene frame by frame and checks what moves or stands in it: the character
 * display, the two horses and the tutorial hand. Each test opens the menu through the fixture,
 * whose OpenMenu steps 90 frames, so measurements start after the opening movements. Time passes
 * only through Step, and object removal and scene loads are checked after a further Step. Tests
 * that need the tutorial hand clear the fixture's flag and restart before opening.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "Menu/VovoVavarirHorse.h"
#include "MenuTest.h"
#include "UI/Panels/Tutorial/TutorialPanel.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

namespace MenuTests {
namespace {

class MenuSceneTest : public MenuTest {};

TEST_F(MenuSceneTest, TheDisplayShowsOnlyTheModelOfACharacterAndNoneForAnyOtherId) {
    OpenMenu();
    Menu::MenuCharacter& display = *menu.character;
    display.ChangeCharacter(NonConsumableItemID::Vega_Heart);
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(Shown(display.Model(static_cast<NonConsumableItemID>(id))), id == 8) << id;
    // A map id matches no character, so the model shown before has to go as well. Shown is also
    // false for a null model.
    display.ChangeCharacter(NonConsumableItemID::Map_Default);
    for (int id = 1; id <= 8; ++id) EXPECT_FALSE(Shown(display.Model(static_cast<NonConsumableItemID>(id)))) << id;
}

TEST_F(MenuSceneTest, ASecondLiveDisplayIsRefusedWhileOneFromAnEarlierSceneCountsAsNone) {
    OpenMenu();
    auto* second = Engine::GameObject::Create("SecondDisplay")->AddComponent<Menu::MenuCharacter>();
    second->Initialize();
    EXPECT_EQ(log.Count("Assigning different object while there is a still singleton object!, It is aborted!"), 1);
    // The refused display is counted only after a frame has run, when a single one is left even
    // with inactive objects included.
    Step();
    EXPECT_EQ(Menu::MenuCharacter::Instance(), menu.character);
    EXPECT_EQ(Engine::FindObjectsOfType<Menu::MenuCharacter>(true).size(), 1u);

    // The menu scene loaded again: the old display went with its scene.
    Engine::SceneManager::RegisterScene(Scenes::MenuSceneBuildIndex, "Menu",
                                        [this](Engine::Scene&) { menu = Scenes::BuildMenuScene(); });
    Engine::SceneManager::LoadScene(Scenes::MenuSceneBuildIndex);
    Step();
    // The refusal provoked above is still in the log and would fail the last check.
    log.Clear();
    menu.initializer->Initialize();
    EXPECT_EQ(Menu::MenuCharacter::Instance(), menu.character);
    EXPECT_FALSE(log.Contains("Assigning different object"));
}

TEST_F(MenuSceneTest, TheHorsesTurnInStepAndBobOutOfStepUntilTheSceneGoes) {
    // Queued before the menu opens, so that random floats drawn during opening come from this
    // list.
    Engine::Random::ScriptFloats({0.25f, 1.0f});
    OpenMenu();
    std::vector<Engine::Transform*> horses;
    std::vector<Engine::Tween> tweens;
    for (auto* h : Engine::FindObjectsOfType<Menu::VovoVavarirHorse>()) {
        horses.push_back(h->transform());
        // The tween handles are copied out because they are queried again after the horses' scene
        // has been replaced.
        tweens.insert(tweens.end(), h->Tweens().begin(), h->Tweens().end());
    }
    ASSERT_EQ(horses.size(), 2u);
    const auto yaw = [](Engine::Transform* t) { return t->localEulerAngles().y; };
    const float yaw0 = yaw(horses[0]);
    const float yaw1 = yaw(horses[1]);
    Step(450);  // 7.5 s more
    // Adding 360 before the remainder keeps a wrapped turn positive: from 300 to 120 degrees the
    // difference is -180, which becomes 180. Half a turn in 7.5 s means a full one takes 15 s.
    EXPECT_NEAR(std::fmod(yaw(horses[0]) - yaw0 + 360.0f, 360.0f), 180.0f, 2.0f);
    EXPECT_NEAR(std::fmod(yaw(horses[1]) - yaw1 + 360.0f, 360.0f), 180.0f, 2.0f);
    EXPECT_GT(std::fabs(horses[0]->localPosition().y - horses[1]->localPosition().y), 0.01f);

    ASSERT_EQ(tweens.size(), 4u);
    for (const Engine::Tween& t : tweens) EXPECT_TRUE(t.IsActive());
    // Registering an empty builder under the same build index makes the load drop the horses
    // without building new ones.
    Engine::SceneManager::RegisterScene(Scenes::MenuSceneBuildIndex, "Empty", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(Scenes::MenuSceneBuildIndex);
    Step(2);
    for (const Engine::Tween& t : tweens) EXPECT_FALSE(t.IsActive());
}

// An idle menu (the horses, the menu hand, the go button watching its map) allocates nothing.
TEST_F(MenuSceneTest, IdleMenuFramesAllocateNothing) {
    // SetUp reads this flag and has already run with it true, so it is changed before Restart.
    tutorialCompleted = false;
    Restart();
    OpenMenu();
    // One-time allocations of the first frames fall in this warm-up, outside the counted 120
    // frames.
    Step(60);
    const std::uint64_t before = TestSupport::AllocationCount();
    Step(120);
    EXPECT_EQ(TestSupport::AllocationCount() - before, 0u);
}

TEST_F(MenuSceneTest, TheMenuHandStartsOverWhenItsStartAnchorMoves) {
    tutorialCompleted = false;
    Restart();
    OpenMenu();
    auto* hint = MainMenu().TutorialPanelTransform()->gameObject()->GetComponent<UI::TutorialPanel>();
    ASSERT_NE(hint, nullptr);
    const Engine::Tween first = hint->CurrentTween();
    ASSERT_TRUE(first.IsActive());
    Step(10);
    // The same handle after ten frames shows that the tween is not restarted while the anchor
    // stays put.
    EXPECT_EQ(hint->CurrentTween(), first);

    auto* start = MainMenu().TutorialPanelTransform()->Find("CursorStart")->gameObject()->GetComponent<Engine::RectTransform>();
    start->SetAnchoredPosition(start->anchoredPosition() + Engine::Vector2{0, 40});
    Step();
    EXPECT_FALSE(first.IsActive());
    ASSERT_TRUE(hint->CurrentTween().IsActive());
    // One frame after the move the hand is within 1 of the new anchor; 30 frames later it must be
    // more than 10 above it, so the new tween really runs.
    EXPECT_NEAR(hint->Cursor()->position().y, start->position().y, 1.0f);
    Step(30);
    EXPECT_GT(hint->Cursor()->position().y, start->position().y + 10);
}

}  // namespace
}  // namespace MenuTests
