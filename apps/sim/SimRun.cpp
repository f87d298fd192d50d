#include "SimRun.h"

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GameplayInitializer.h"
#include "Gameplay/ScoreManager.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "Scenes/RunStartup.h"
#include "Services/Admob/AdmobService.h"
#include "Services/BackendSettings.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/PausePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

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

// A click through the event system, as a player's tap would land.
void Click(Engine::Button* button) {
    if (auto* events = Engine::EventSystem::current(); events && button) events->Click(*button);
}

bool Shown(const Engine::Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

}  // namespace

struct SimRun::State {
    ErrorCounter errors;
    Services::BackendSettings backend;
    std::string backendUrl;
    Engine::ScriptedInputSource input;
    Scenes::RunStartup startup;
    Scenes::GameScene scene;
    int deaths = 0;
    bool ended = false;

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
    State& s = *_state;
    Engine::Input::SetSource(&s.input);
    if (!s.backendUrl.empty()) {
        s.backend.SetBackendUrlValue(s.backendUrl);
        s.backend.Initialize();
    }
    if (!s.startup.Start(options.dataDir, error, !options.tutorial)) return false;
    s.scene = s.startup.BuildRun();
    Engine::Task<void> start = s.scene.initializer->Initialize();
    for (int i = 0; i < 60 && !start.IsCompleted(); ++i) Engine::Application::RunFrame(1.0f / 60.0f);
    if (!start.IsCompletedSuccessfully()) {
        error = "the run could not be started";
        return false;
    }
    // The run cleared the character's events as it started; count deaths from here.
    Ch::CharacterEvents::CharacterDead.Subscribe(*s.scene.run, [&s] { ++s.deaths; });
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
            if (auto* hud = UI::GameplayPanel::Instance()) Click(hud->PauseButton());
            break;
        case SimAction::Resume:
            if (auto* pause = UI::PausePanel::Instance(); Shown(pause)) Click(pause->ResumeButton());
            break;
        case SimAction::ContinueCoins:
            if (auto* c = UI::ContinuePanel::Instance(); Shown(c)) c->OnPayClicked();
            break;
        case SimAction::ContinueAd:
            if (auto* c = UI::ContinuePanel::Instance(); Shown(c)) {
                if (auto* ads = s.startup.Ads()) ads->SetRewardedAdReady(true);
                c->OnContinueWithADButtonClicked();
                if (auto* ads = s.startup.Ads()) ads->CloseAd();
            }
            break;
        case SimAction::End: s.ended = true; break;
    }
}

bool SimRun::Ended() const { return _state->ended || Shown(UI::DeadPanel::Instance()); }

bool SimRun::WaitingForContinue() const {
    const UI::ContinuePanel* c = UI::ContinuePanel::Instance();
    return Shown(c) && !c->HasDecided();
}

const Scenes::CharacterRig& SimRun::Rig() const { return _state->scene.rig; }
long SimRun::ErrorCount() const { return _state->errors.errors; }
Scenes::RunStartup& SimRun::Startup() { return _state->startup; }
void SimRun::SetBackendUrl(std::string url) { _state->backendUrl = std::move(url); }

SimFigures SimRun::Figures() const {
    const State& s = *_state;
    SimFigures f;
    f.score = s.scene.score ? s.scene.score->Score() : 0;
    f.coins = s.scene.rig.collectables->CollectedCoins;
    f.gems = s.scene.rig.collectables->CollectedGem;
    f.deaths = s.deaths;
    f.continues = s.scene.gameManager ? s.scene.gameManager->ContinuedAmount() : 0;
    f.distance = s.scene.rig.character->transform()->position().z;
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
