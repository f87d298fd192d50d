#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Camera/CameraGlobalSettings.h"
#include "EngineTest.h"
#include "OneSectionMap.h"
#include "ScriptedPlay.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/ISectionListSource.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Scenes/CharacterRig.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include <nlohmann/json.hpp>

namespace CharacterScenarios {

namespace IGL = TulverminkRemaster::InGameLevelGeneration;
namespace Ch = TulverminkRemaster::Gameplay::Character;
namespace ScriptedPlay = TestSupport::ScriptedPlay;
using Engine::Vector3;

using ScenarioMap = TestSupport::OneSectionMap;

// A headless run of the real character on the real track: the shipped settings, skins and
// templates, the rig the game scene builds, the track streaming one authored section after the
// empty start, and a stand-in for the run controller's death handling (pause the systems the run
// pauses at death, then kill the character and note when its animation is done).
class CharacterScenarioTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
        IGL::RegisterTrackComponents();
        Require(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize().errors.empty(), "ObjectInstantiater");
        Require(TulverminkRemaster::GlobalStaticData::LoadAndInitialize().errors.empty(), "GlobalStaticData");
        Require(TulverminkRemaster::GlobalData::LoadAndInitialize().errors.empty(), "GlobalData");
        Require(Ch::CharacterSettings::LoadAndInitialize().errors.empty(), "CharacterSettings");
        Require(Ch::CharacterAnimationSettings::LoadAndInitialize().errors.empty(), "CharacterAnimationSettings");
        Require(TulverminkRemaster::Camera::CameraGlobalSettings::LoadAndInitialize().errors.empty(),
                "CameraGlobalSettings");
        Require(TulverminkRemaster::Gameplay::SectionControllerSettings::LoadAndInitialize().errors.empty(),
                "SectionControllerSettings");
        Engine::Input::SetSource(&input);
        TulverminkRemaster::Scenes::PrepareCharacterServices();
    }

    void TearDown() override {
        Engine::Input::SetSource(nullptr);
        EngineTest::TearDown();
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
    }

    // The shipped GlobalData with one member changed.
    static void PatchGlobalData(const std::string& member, double value) {
        std::ifstream file(Engine::AssetPaths::Root() + "/settings/GlobalData.json");
        nlohmann::json data = nlohmann::json::parse(file);
        data[member] = value;
        Require(TulverminkRemaster::GlobalData::LoadAndInitialize(data.dump(), "GlobalData").errors.empty(), "GlobalData");
    }

    static void Require(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("the shipped ") + what + " did not load");
    }

    // Lays the track from `sectionJson` (an obstacle section in the authored format) and starts the
    // character on it; the character is running when this returns.
    void StartRun(const std::string& sectionJson) {
        const auto* section = IGL::SectionDataLoader::LoadObstacleSectionText("sections/scenario.json", sectionJson);
        const auto* road = IGL::SectionDataLoader::LoadEnvironmentSection("sections/Map_Default/environment/E01_Road1.json");
        if (!section || !road) throw std::runtime_error("scenario sections did not load");
        map = std::make_unique<ScenarioMap>(section, road);
        providers.Initialize();
        IGL::SectionPools::CreateObjectPools(*map);

        rig = TulverminkRemaster::Scenes::BuildCharacterRig();
        Engine::GameObject* run = Engine::GameObject::Create("Run");
        speed = run->AddComponent<TulverminkRemaster::Gameplay::GameSpeedMultiplierCalculator>();
        sections = run->AddComponent<TulverminkRemaster::Gameplay::SectionController>();
        sections->SetSectionListSource(map.get());
        sections->SetCharacterGridStepSource(rig.manager);

        Engine::Task<void> start = TulverminkRemaster::Scenes::StartCharacterRun(rig);
        speed->Initialize();
        sections->Initialize();
        for (int i = 0; i < 30 && !start.IsCompleted(); ++i) Step();
        if (!start.IsCompletedSuccessfully()) throw std::runtime_error("the character did not start");
        speed->StartSystem();
        sections->StartSystem();

        Ch::CharacterEvents::CharacterDead.Subscribe(*run, [this] {
            ++deaths;
            rig.deadSensor->Pause();
            rig.inputManager->Pause();
            speed->Pause();
            sections->Pause();
            rig.manager->KillPlayer([this] { ++deathCallbacks; });
        });
        Step();
    }

    // Presses a key in the next frame and releases it in the one after; steps the first.
    void Press(Engine::KeyCode key) {
        ScriptedPlay::ScriptPress(input, key);
        Step();
    }
    // A swipe of `travel` pixels from the screen's middle over the next three frames; steps them.
    void Swipe(Engine::Vector2 travel) {
        ScriptedPlay::ScriptSwipe(input, Engine::Time::frameCount() + 1, travel);
        Step(3);
    }

    Vector3 Position() const { return rig.character->transform()->position(); }
    int Lane() const { return rig.manager->CurrentLane(); }

    // Steps until `done` or `seconds` of frames have run; true when `done` came.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        return ScriptedPlay::StepUntil(done, seconds);
    }

    // Live obstacles of the track with the given template file name (parked copies are left out).
    std::vector<IGL::Obstacle*> LiveObstacles(const std::string& templateName) const;

    Engine::ScriptedInputSource input;
    IGL::TrackProviders providers;
    std::unique_ptr<ScenarioMap> map;
    TulverminkRemaster::Scenes::CharacterRig rig;
    TulverminkRemaster::Gameplay::GameSpeedMultiplierCalculator* speed = nullptr;
    TulverminkRemaster::Gameplay::SectionController* sections = nullptr;
    int deaths = 0;
    int deathCallbacks = 0;
};

}  // namespace CharacterScenarios
