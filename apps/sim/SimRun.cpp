#include "SimRun.h"

#include "Camera/CameraGlobalSettings.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/storage/DataFolder.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Sim {

namespace Ch = Gameplay::Character;

namespace {

// Counts error lines without keeping them.
class ErrorCounter : public Engine::ILogSink {
public:
    ErrorCounter() { Engine::Debug::AddSink(this); }
    ~ErrorCounter() override { Engine::Debug::RemoveSink(this); }
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level != Engine::LogLevel::Error) return;
        if (++errors <= 5) std::fprintf(stderr, "tulvermink-sim: error: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    long errors = 0;
};

bool LoadSettings() {
    return General::ObjectInstantiater::LoadAndInitialize() && GlobalStaticData::LoadAndInitialize() &&
           GlobalData::LoadAndInitialize() && Ch::CharacterSettings::LoadAndInitialize() &&
           Ch::CharacterAnimationSettings::LoadAndInitialize() && Camera::CameraGlobalSettings::LoadAndInitialize() &&
           Gameplay::SectionControllerSettings::LoadAndInitialize();
}

}  // namespace

struct SimRun::State {
    ErrorCounter errors;
    Engine::ScriptedInputSource input;
    std::unique_ptr<InGameLevelGeneration::MapFolderSectionLists> lists;
    InGameLevelGeneration::TrackProviders providers;
    Scenes::CharacterRig rig;
    Gameplay::GameSpeedMultiplierCalculator* speed = nullptr;
    Gameplay::ScoreManager* score = nullptr;
    Gameplay::SectionController* sections = nullptr;
    Engine::GameObject* run = nullptr;
    int deaths = 0;
    int continues = 0;
    bool waiting = false;
    bool ended = false;
    bool paused = false;

    void PauseAtDeath() {
        rig.deadSensor->Pause();
        rig.inputManager->Pause();
        rig.shadowController->Pause();
        speed->Pause();
        score->Pause();
        sections->Pause();
    }
    void ResumeAfterDeath() {
        rig.deadSensor->Resume();
        rig.inputManager->Resume();
        rig.shadowController->Resume();
        speed->Resume();
        score->Resume();
        sections->Resume();
    }
    void Press(Engine::KeyCode key) {
        const std::int64_t frame = Engine::Time::frameCount() + 1;
        input.KeyDown(frame, key).KeyUp(frame + 1, key);
    }
};

SimRun::SimRun() : _state(std::make_unique<State>()) {}

SimRun::~SimRun() {
    Engine::Input::SetSource(nullptr);
    Engine::Application::ResetForTests();
}

bool SimRun::Start(const SimOptions& options, std::string& error) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Application::ResetForTests();
    Engine::Random::InitState(options.seed);
    if (!options.dataDir.empty()) Engine::DataFolder::SetOverride(options.dataDir);
    State& s = *_state;
    Engine::Input::SetSource(&s.input);
    InGameLevelGeneration::RegisterTrackComponents();
    if (!LoadSettings()) {
        error = "the shipped settings could not be loaded";
        return false;
    }
    s.lists = std::make_unique<InGameLevelGeneration::MapFolderSectionLists>("Map_Default", false);
    if (s.lists->ObstacleSectionDatas().empty() || s.lists->EnvironmentSectionDatas().empty()) {
        error = "the default map has no sections";
        return false;
    }
    s.providers.Initialize();
    InGameLevelGeneration::SectionPools::CreateObjectPools(*s.lists);
    Scenes::PrepareCharacterServices();
    s.rig = Scenes::BuildCharacterRig();
    s.run = Engine::GameObject::Create("Run");
    s.speed = s.run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    s.score = s.run->AddComponent<Gameplay::ScoreManager>();
    s.sections = s.run->AddComponent<Gameplay::SectionController>();
    s.sections->SetSectionListSource(s.lists.get());
    s.sections->SetCharacterGridStepSource(s.rig.manager);

    s.speed->Initialize();
    s.score->Initialize();
    s.sections->Initialize();
    Engine::Task<void> start = Scenes::StartCharacterRun(s.rig);
    for (int i = 0; i < 30 && !start.IsCompleted(); ++i) Engine::Application::RunFrame(1.0f / 60.0f);
    if (!start.IsCompletedSuccessfully()) {
        error = "the character could not be started";
        return false;
    }
    s.speed->StartSystem();
    s.score->StartSystem();
    s.sections->StartSystem();
    Ch::CharacterEvents::CharacterDead.Subscribe(*s.run, [&s] {
        ++s.deaths;
        s.PauseAtDeath();
        s.rig.manager->KillPlayer([&s] {
            if (s.continues < GlobalData::Instance()->MaxContinueCount())
                s.waiting = true;
            else
                s.ended = true;
        });
    });
    return true;
}

void SimRun::Apply(SimAction action) {
    State& s = *_state;
    switch (action) {
        case SimAction::Left: s.Press(Engine::KeyCode::A); break;
        case SimAction::Right: s.Press(Engine::KeyCode::D); break;
        case SimAction::Jump: s.Press(Engine::KeyCode::Space); break;
        case SimAction::Crouch: s.Press(Engine::KeyCode::S); break;
        case SimAction::Power: s.Press(Engine::KeyCode::F); break;
        case SimAction::Pause:
            if (!s.paused) {
                s.paused = true;
                Engine::Time::SetTimeScale(0);
            }
            break;
        case SimAction::Resume:
            if (s.paused) {
                s.paused = false;
                Engine::Time::SetTimeScale(1);
            }
            break;
        case SimAction::ContinueCoins:
        case SimAction::ContinueAd:
            if (!s.waiting) break;
            s.waiting = false;
            ++s.continues;
            s.rig.manager->HealPlayer();
            s.ResumeAfterDeath();
            break;
        case SimAction::End: s.ended = true; break;
    }
}

bool SimRun::Ended() const { return _state->ended; }
bool SimRun::WaitingForContinue() const { return _state->waiting; }
const Scenes::CharacterRig& SimRun::Rig() const { return _state->rig; }
long SimRun::ErrorCount() const { return _state->errors.errors; }

SimFigures SimRun::Figures() const {
    const State& s = *_state;
    SimFigures f;
    f.score = s.score->Score();
    f.coins = s.rig.collectables->CollectedCoins;
    f.gems = s.rig.collectables->CollectedGem;
    f.deaths = s.deaths;
    f.continues = s.continues;
    f.distance = s.rig.character->transform()->position().z;
    return f;
}

long SimRun::PoolCopies() const {
    using namespace InGameLevelGeneration;
    return static_cast<long>(Engine::FindObjectsOfType<Obstacle>(true).size() +
                             Engine::FindObjectsOfType<Money>(true).size() +
                             Engine::FindObjectsOfType<EnvironmentItem>(true).size() +
                             Engine::FindObjectsOfType<InfiniteEnvironmentItem>(true).size() +
                             Engine::FindObjectsOfType<OptimizedEnvironmentSectionVisuals>(true).size());
}

}  // namespace TulverminkRemaster::Sim
