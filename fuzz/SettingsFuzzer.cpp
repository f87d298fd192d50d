// Every settings asset the game reads, from one untrusted text: each type reads it in turn, as a
// downloaded replacement would be read, and is initialised with whatever it took.
#include <stdexcept>

#include "Camera/CameraGlobalSettings.h"
#include "Camera/CameraSettings.h"
#include "FuzzSupport.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Services/Tasks/TaskManager.h"
#include "UI/UISettings.h"
#include "engine/data/SettingsLoader.h"
#include "engine/render/RenderSettings.h"

using namespace TulverminkRemaster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    GlobalData::LoadAndInitialize(text, "fuzz/GlobalData.json");
    GlobalStaticData::LoadAndInitialize(text, "fuzz/GlobalStaticData.json");
    UI::UISettings::LoadAndInitialize(text, "fuzz/UISettings.json");
    General::ObjectInstantiater::LoadAndInitialize(text, "fuzz/ObjectInstantiater.json");
    Gameplay::SectionControllerSettings::LoadAndInitialize(text, "fuzz/SectionControllerSettings.json");
    Gameplay::Character::CharacterSettings::LoadAndInitialize(text, "fuzz/CharacterSettings.json");
    Gameplay::Character::CharacterAnimationSettings::LoadAndInitialize(text, "fuzz/CharacterAnimationSettings.json");
    Camera::CameraGlobalSettings::LoadAndInitialize(text, "fuzz/CameraGlobalSettings.json");
    (void)Engine::SettingsLoader::LoadText<Camera::CameraSettings>(text, "fuzz/CameraSettings.json");
    (void)Engine::SettingsLoader::LoadText<Engine::RenderSettings>(text, "fuzz/RenderSettings.json");
    // Loaded, not initialised (that would draw missions and store them); its views refuse a kind
    // listed twice, as an authoring error.
    if (const auto* tasks =
            Engine::SettingsLoader::LoadText<Services::Tasks::TaskManager>(text, "fuzz/TaskManager.json").asset) {
        try {
            (void)tasks->PossibleTargetValues();
            (void)tasks->PossibleAwardValues();
            (void)tasks->TaskInfos();
        } catch (const std::invalid_argument&) {
        }
    }
    Engine::Application::ResetForTests();
    return 0;
}
