#include "RunScene.h"

#include "Camera/CameraGlobalSettings.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Scenes/CharacterRig.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"

namespace TulverminkRemaster::App {

namespace {

namespace Ch = Gameplay::Character;

bool LoadSettings() {
    return General::ObjectInstantiater::LoadAndInitialize() && GlobalStaticData::LoadAndInitialize() &&
           GlobalData::LoadAndInitialize() && Ch::CharacterSettings::LoadAndInitialize() &&
           Ch::CharacterAnimationSettings::LoadAndInitialize() && Camera::CameraGlobalSettings::LoadAndInitialize() &&
           Gameplay::SectionControllerSettings::LoadAndInitialize();
}

// What the run controller will do at a death, minus the panels: stop what the run stops, let
// the character die, and continue once its animation is done.
class WindowRunFlow final : public Engine::Component {
public:
    void Setup(Scenes::CharacterRig rig, Gameplay::GameSpeedMultiplierCalculator* speed,
               Gameplay::SectionController* sections) {
        _rig = rig;
        _speed = speed;
        _sections = sections;
    }

    void Begin() {
        Ch::CharacterEvents::CharacterDead.Subscribe(*this, [this] { OnDead(); });
    }

private:
    void OnDead() {
        _rig.deadSensor->Pause();
        _rig.inputManager->Pause();
        _rig.shadowController->Pause();
        _speed->Pause();
        _sections->Pause();
        _rig.manager->KillPlayer([this] { Continue(); });
    }
    void Continue() {
        _rig.manager->HealPlayer();
        _rig.deadSensor->Resume();
        _rig.inputManager->Resume();
        _rig.shadowController->Resume();
        _speed->Resume();
        _sections->Resume();
    }

    Scenes::CharacterRig _rig;
    Gameplay::GameSpeedMultiplierCalculator* _speed = nullptr;
    Gameplay::SectionController* _sections = nullptr;
};

Engine::Task<void> StartRun(WindowRunFlow* flow, Scenes::CharacterRig rig, Gameplay::GameSpeedMultiplierCalculator* speed,
                            Gameplay::SectionController* sections) {
    speed->Initialize();
    sections->Initialize();
    co_await Scenes::StartCharacterRun(rig);
    speed->StartSystem();
    sections->StartSystem();
    flow->Begin();
}

}  // namespace

bool BuildRunScene() {
    InGameLevelGeneration::RegisterTrackComponents();
    if (!LoadSettings()) return false;
    // The lists and the pools live as long as the window.
    static auto* lists = new InGameLevelGeneration::MapFolderSectionLists("Map_Default", false);
    if (lists->ObstacleSectionDatas().empty() || lists->EnvironmentSectionDatas().empty()) {
        Engine::Debug::LogError("The default map has no sections to lay");
        return false;
    }
    static auto* providers = new InGameLevelGeneration::TrackProviders();
    providers->Initialize();
    InGameLevelGeneration::SectionPools::CreateObjectPools(*lists);

    Scenes::PrepareCharacterServices();
    Scenes::CharacterRig rig = Scenes::BuildCharacterRig();
    Engine::GameObject* run = Engine::GameObject::Create("Run");
    auto* speed = run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    auto* sections = run->AddComponent<Gameplay::SectionController>();
    sections->SetSectionListSource(lists);
    sections->SetCharacterGridStepSource(rig.manager);
    auto* flow = run->AddComponent<WindowRunFlow>();
    flow->Setup(rig, speed, sections);
    Engine::Tasks::Run(*flow, StartRun(flow, rig, speed, sections));
    return true;
}

}  // namespace TulverminkRemaster::App
