/*
 * Adds the run's UI to a freshly built base scene and connects it to the game manager and the
 * character code. Panels are built first and handed to the scene's UI manager. One component on
 * the run object then holds the panel calls and the HUD by value, and the game manager and the
 * static character outlets get pointers into it, so those pointers are good only while that
 * component lives.
 */
#include "Scenes/GameSceneBuilder.h"

#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/GameManager.h"
#include "Scenes/EndPanelsBuilder.h"
#include "Scenes/GameRunPanels.h"
#include "Scenes/HudPanelsBuilder.h"
#include "Services/Audio/AudioManager.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/GameplayPanelCharacterHud.h"
#include "UI/Panels/HealPanel.h"
#include "UI/Panels/PausePanel.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace TulverminkRemaster::Scenes {

namespace {
// Holds what the run controller and the character reach the panels through, for the scene's life.
class GameSceneOutlets final : public Engine::Component {
public:
    GameRunPanels panels;
    UI::GameplayPanelCharacterHud hud;

    void OnDestroy() override {
        // The outlet is static, so a newer scene may have set its own HUD before this one is
        // destroyed; clearing without the comparison would cut that HUD off.
        if (Gameplay::Character::CharacterOutlets::Hud() == &hud) Gameplay::Character::CharacterOutlets::SetHud(nullptr);
    }
};
}  // namespace

GameScene BuildGameSceneWithPanels() {
    GameScene scene = BuildGameScene();
    UI::GameUIManager* ui = scene.uiManager;
    ui->SetGameplayPanel(BuildGameplayPanel(scene.panelParent));
    ui->SetPausePanel(BuildPausePanel(scene.inactivePopupParent));
    ui->SetContinuePanel(BuildContinuePanel(scene.inactivePopupParent));
    ui->SetDeadPanel(BuildDeadPanel(scene.panelParent));
    ui->SetHealPanel(BuildHealPanel(scene.panelParent));
    auto* outlets = scene.run->AddComponent<GameSceneOutlets>();
    scene.gameManager->SetPanels(&outlets->panels);
    Gameplay::Character::CharacterOutlets::SetHud(&outlets->hud);
    // This pointer comes from a static accessor, not from the scene's component, so OnDestroy
    // leaves it set.
    Gameplay::Character::CharacterOutlets::SetAudio(&Services::AudioManager::CharacterAudio());
    return scene;
}

}  // namespace TulverminkRemaster::Scenes
