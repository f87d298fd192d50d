/*
 * Loads the settings of the game scene, builds its objects in code and connects them to each
 * other. LoadGameSceneSettings has to come before a build, because the character services and the
 * rig read loaded settings. A build makes the rig first, then the run systems, the UI and the run
 * flow, so that the initializer can be handed pointers to all of them in one go. The GameScene
 * struct only carries plain pointers to these objects.
 */
#include "Scenes/GameScene.h"
#include "Scenes/GameSceneBuilder.h"
#include "Services/Map/MapSettings.h"

#include "Camera/CameraFollow.h"
#include "Camera/CameraGlobalSettings.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/GameplayInitializer.h"
#include "Gameplay/ScoreManager.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "Gameplay/Tutorial/TutorialComponents.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Scenes/UIBuild.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Map/MapManager.h"
#include "Services/Player/SelectedCharacterFromPlayerData.h"
#include "Services/Tutorial/StoredTutorialProgress.h"
#include "Services/Tutorial/TutorialInputStep.h"
#include "Services/DoubleTapDetector.h"
#include "Services/SwipeDetector.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::Scenes {

namespace {

// Stateless readers the outlets and the streaming point at; they live for the process.
Services::TutorialInputStep& TutorialSteps() {
    // Created on the first call and reused afterwards. BuildGameScene hands out its address, so it
    // has to be static: a plain local would be gone when this function returns.
    static Services::TutorialInputStep steps;
    return steps;
}
Services::StoredTutorialProgress& TutorialProgress() {
    static Services::StoredTutorialProgress progress;
    return progress;
}
Services::SelectedCharacterFromPlayerData& SelectedCharacter() {
    static Services::SelectedCharacterFromPlayerData selected;
    return selected;
}

// Fills the canvas, UI manager, parents and event system of the scene it is given. The event
// system gets an object of its own, outside the canvas.
void BuildUI(GameScene& scene) {
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("GameCanvas");
    scene.canvas = root->gameObject()->AddComponent<Engine::Canvas>();
    scene.canvas->SetSortOrder(0);
    scene.uiManager = root->gameObject()->AddComponent<UI::GameUIManager>();

    // Shown and hidden panels share one full-screen parent; the money bar draws over the panels
    // and the popups over both.
    scene.panelParent = UIBuild::FullScreen("Panels", root)->transform();
    scene.moneyParent = UIBuild::FullScreen("Money", root)->transform();
    scene.openPopupParent = UIBuild::FullScreen("OpenPopups", root)->transform();
    scene.inactivePopupParent = UIBuild::FullScreen("InactivePopups", root)->transform();
    // The panel parent is passed twice because shown and hidden panels share it. The argument
    // order is not the sibling order: the money parent is created second but passed last.
    scene.uiManager->SetParents(scene.panelParent, scene.panelParent, scene.openPopupParent,
                                scene.inactivePopupParent, scene.moneyParent);

    scene.eventSystem = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
}

}  // namespace

bool LoadGameSceneSettings() {
    // Component types are registered before anything loads, so that templates naming them can be
    // resolved.
    InGameLevelGeneration::RegisterTrackComponents();
    Gameplay::Tutorial::RegisterTutorialComponents();
    bool ok = true;
    // The load stands to the left of && on purpose, here and in the lines below, so it runs even
    // when ok is already false. If GlobalData fails, for example, CharacterSettings and the rest
    // still load and report their own errors, and the result is false. Written as ok && load, the
    // first failure would skip the others.
    ok = static_cast<bool>(General::ObjectInstantiater::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(GlobalStaticData::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(GlobalData::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Gameplay::Character::CharacterSettings::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Gameplay::Character::CharacterAnimationSettings::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Camera::CameraGlobalSettings::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Gameplay::SectionControllerSettings::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Services::NonConsumableItemSettings::LoadAndInitialize()) && ok;
    ok = static_cast<bool>(Services::MapSettings::LoadAndInitialize()) && ok;
    return ok;
}

GameScene BuildGameScene() {
    // Must run before the rig is built, since it registers the skin components and makes sure the
    // services the character needs exist.
    PrepareCharacterServices();

    GameScene scene;
    scene.rig = BuildCharacterRig();
    // Refers to the rig inside the scene struct, not to a copy, and just shortens the wiring
    // below.
    CharacterRig& rig = scene.rig;

    // Creation order is update order, so these systems update after the rig's detectors and
    // character. Moving this block above the rig would change which of them sees a change first
    // within a frame.
    scene.run = Engine::GameObject::Create("Run");
    scene.speed = scene.run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    scene.score = scene.run->AddComponent<Gameplay::ScoreManager>();
    scene.sections = scene.run->AddComponent<Gameplay::SectionController>();
    Services::MapManager* maps = Services::MapManager::Instance();
    // A missing map manager does not stop the build. The error is logged, the null is passed on as
    // the section list source, and the rest of the scene is still wired.
    if (!maps) Engine::Debug::LogError("The game scene was built without a MapManager: no track will be laid");
    scene.sections->SetSectionListSource(maps);
    scene.sections->SetCharacterGridStepSource(rig.manager);
    scene.sections->SetTutorialProgress(&TutorialProgress());

    BuildUI(scene);

    Engine::GameObject* flow = Engine::GameObject::Create("GameFlow");
    scene.gameManager = flow->AddComponent<Gameplay::GameManager>();
    scene.initializer = flow->AddComponent<Gameplay::GameplayInitializer>();

    // Filled only now, when the rig, the run systems, the UI and the flow components all exist. A
    // field added to References needs its own line here.
    Gameplay::GameplayInitializer::References r;
    r.gameManager = scene.gameManager;
    r.gameUiManager = scene.uiManager;
    r.gameSpeedMultiplierCalculator = scene.speed;
    r.scoreManager = scene.score;
    r.curvedWorldManager = rig.curvedWorld;
    // The fields without Fly in their name take the ground versions: this one the ground animation
    // and characterMovement the ground movement. The flight pair has its own fields, so swapping
    // them would still need matching types but would change which pair the initializer works with.
    r.characterAnimationController = rig.groundAnimation;
    r.characterFlyMovement = rig.flyMovement;
    r.characterFlyAnimationController = rig.flyAnimation;
    r.characterManager = rig.manager;
    r.characterMovement = rig.groundMovement;
    r.characterDeadSensor = rig.deadSensor;
    r.characterInputManager = rig.inputManager;
    r.cameraFollow = rig.cameraFollow;
    r.sectionController = scene.sections;
    r.characterSkinManager = rig.skinManager;
    r.characterCollisionDetector = rig.collisionDetector;
    r.characterCollectableManager = rig.collectables;
    r.characterShadowController = rig.shadowController;
    r.swipeDetector = rig.swipeDetector;
    r.doubleTapDetector = rig.doubleTapDetector;
    r.characterMoneyMagnet = rig.magnet;
    r.groundManager = rig.groundManager;
    scene.initializer->SetReferences(r);

    using Gameplay::Character::CharacterOutlets;
    // The outlets are set through static calls, so they are shared and not tied to this rig. The
    // run flow is a component of the scene just built and has to be set again on each build, while
    // the other two point at the objects that live for the process.
    CharacterOutlets::SetRunFlow(scene.gameManager);
    CharacterOutlets::SetTutorialSteps(&TutorialSteps());
    CharacterOutlets::SetSelectedCharacter(&SelectedCharacter());
    return scene;
}

void RegisterGameScene() {
    // Registering builds nothing yet; the lambda runs when the scene is loaded. It ignores its
    // scene argument because the builders create their objects in the active scene.
    Engine::SceneManager::RegisterScene(GameSceneBuildIndex, "Game", [](Engine::Scene&) { BuildGameSceneWithPanels(); });
}

}  // namespace TulverminkRemaster::Scenes
