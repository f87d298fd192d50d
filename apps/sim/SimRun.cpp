#include "SimRun.h"

#include <chrono>
#include <thread>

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
#include "Scenes/GameSceneBuilder.h"
#include "Scenes/InitScene.h"
#include "Scenes/MenuScene.h"
#include "Services/Map/MapManager.h"
#include "Services/SceneSwitcher.h"
#include "engine/core/SceneManager.h"
#include "Services/Admob/AdmobService.h"
#include "engine/services/ads/AdSdk.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/BackendSettings.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/GameplayPanel.h"
#include "UI/Panels/PausePanel.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace TulverminkRemaster::Sim {

namespace Ch = Gameplay::Character;

namespace {

}  // namespace

// Counts every warning and error line, echoing each to stderr, and keeps the last error's text.
class SimRun::LogCounter : public Engine::ILogSink {
public:
    LogCounter() { Engine::Debug::AddSink(this); }
    ~LogCounter() override { Engine::Debug::RemoveSink(this); }
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level == Engine::LogLevel::Log) return;
        const bool error = level == Engine::LogLevel::Error;
        ++(error ? errors : warnings);
        if (error) lastError.assign(text);
        std::fprintf(stderr, "tulvermink-sim: %s: %.*s\n", error ? "error" : "warning", static_cast<int>(text.size()),
                     text.data());
    }
    long errors = 0;
    long warnings = 0;
    std::string lastError;
};

namespace {

// A click through the event system, as a player's tap would land.
void Click(Engine::Button* button) {
    if (auto* events = Engine::EventSystem::current(); events && button) events->Click(*button);
}

// A missing panel counts as hidden, and so does one whose parent is inactive.
bool Shown(const Engine::Component* panel) { return panel && panel->gameObject()->activeInHierarchy(); }

}  // namespace

struct SimRun::State {
    Services::BackendSettings backend;
    std::string backendUrl;
    Engine::ScriptedInputSource input;
    Scenes::GameScene scene;
    int deaths = 0;
    bool ended = false;
    bool rebuilt = false;  // a new game scene was built since the last look

    // Schedules the key for the coming frame and its release one frame later: called during frame
    // 100, it goes down at 101 and up at 102.
    void Press(Engine::KeyCode key) {
        const std::int64_t frame = Engine::Time::frameCount() + 1;
        input.KeyDown(frame, key).KeyUp(frame + 1, key);
    }
};

SimRun::SimRun() : _log(std::make_unique<LogCounter>()), _state(std::make_unique<State>()) {}

// The game as the window starts it: the init scene's start-up and splash, the menu, then the map
// loaded through the map manager and the switch to the game scene, whose run is moving once the
// switch has uncovered it.
bool SimRun::StartThroughTheMenu(const SimOptions& options, std::string& error) {
    State& s = *_state;
    // Timed like the run's frames: start-up, the menu and the map's first load must keep to the
    // frame budget too.
    const auto step = [this] {
        const auto before = std::chrono::steady_clock::now();
        Engine::Application::RunFrame(1.0f / 60.0f);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
        _startupMaxFrameUs = std::max(_startupMaxFrameUs, us);
        ++_startupFrames;
    };
    const auto stepUntil = [&](const auto& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) step();
        return done();
    };
    Scenes::GameInitializer::SetOptions({options.dataDir, !options.tutorial});
    Scenes::RegisterScenes();
    // The game scene as its build index builds it, kept for the figures.
    Engine::SceneManager::RegisterScene(Scenes::GameSceneBuildIndex, "Game",
                                        [&s](Engine::Scene&) {
                                            s.scene = Scenes::BuildGameSceneWithPanels();
                                            s.rebuilt = true;
                                        });
    Engine::SceneManager::LoadScene(Scenes::InitSceneBuildIndex);
    const auto menuOpen = [] {
        const auto* switcher = Services::SceneSwitcher::Instance();
        return switcher && !switcher->IsSwitching() && Engine::FindObjectOfType<Scenes::MenuInitializer>() != nullptr;
    };
    // Start-up waits on the backend (the ban check) in real time, and frames here run far faster
    // than that: past ten simulated seconds, frames are slowed to the clock for up to 15 s more.
    bool opened = stepUntil(menuOpen, 10 * 60);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!opened && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
        opened = menuOpen();
    }
    if (!opened) {
        error = "the menu did not open";
        return false;
    }
    Services::MapManager* maps = Services::MapManager::Instance();
    const auto map = static_cast<NonConsumableItemID>(options.map);
    // A remote map downloads and loads on the network and worker threads: frames run until it
    // is ready, slowed to the clock, for up to 15 s. The built-in map is ready at once.
    const auto stepUntilInTime = [&](const auto& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        }
        return done();
    };
    const auto settled = [&] {
        const Services::DownloadingMapContent* d = maps ? maps->Downloading(map) : nullptr;
        return !d || d->Downloaded() || d->DownloadFailed();
    };
    if (!settled()) stepUntilInTime(settled);
    try {
        if (maps) maps->LoadMap(map);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (maps && maps->MapLoading()) stepUntilInTime([&] { return !maps->MapLoading(); });
    if (!maps || !maps->MapReady()) {
        error = "Map could not be loaded: " + std::string(Services::MapManager::MapName(map));
        return false;
    }
    // The run's draws start from the seed, whatever start-up (the missions of a first launch) and
    // the menu's decorations drew before it, so one seed plays the same run with or without them.
    Engine::Random::InitState(options.seed);
    Services::SceneSwitcher::Instance()->SwitchToGameplay();
    const auto running = [&s] { return !Services::SceneSwitcher::Instance()->IsSwitching(); };
    if (!stepUntil(running, 10 * 60) || !s.scene.gameManager || !s.scene.gameManager->gameObject()->activeInHierarchy()) {
        error = "the run could not be started";
        return false;
    }
    return true;
}

SimRun::~SimRun() { Close(); }

void SimRun::Close() {
    if (!_state) return;
    Engine::Input::SetSource(nullptr);
    Engine::Application::ResetWorld();
    _state.reset();
}

bool SimRun::Start(const SimOptions& options, std::string& error) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::Application::ResetWorld();
    Engine::Random::InitState(options.seed);
    State& s = *_state;
    Engine::Input::SetSource(&s.input);
    if (!s.backendUrl.empty()) {
        s.backend.SetBackendUrlValue(s.backendUrl);
        s.backend.Initialize();
    }
    if (!StartThroughTheMenu(options, error)) return false;
    // The run cleared the character's events as it started; count deaths from here.
    s.deaths = 0;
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
            // The player closes the ad at once (an early close rewards as well); the continue
            // comes with its closed event, in the next frame.
            if (auto* c = UI::ContinuePanel::Instance(); Shown(c) && !c->HasDecided()) {
                c->OnContinueWithADButtonClicked();
                Engine::Ads::AdSdkDriver::PressClose();
            }
            break;
        case SimAction::End: s.ended = true; break;
    }
}

bool SimRun::Ended() const { return _state->ended || Shown(UI::DeadPanel::Instance()); }
bool SimRun::EndPanelShown() const { return !_state->ended && Shown(UI::DeadPanel::Instance()); }

bool SimRun::WaitingForContinue() const {
    const UI::ContinuePanel* c = UI::ContinuePanel::Instance();
    // The panel can still be visible after a choice was made, so a decided offer no longer counts
    // as waiting.
    return Shown(c) && !c->HasDecided();
}

const Scenes::CharacterRig& SimRun::Rig() const { return _state->scene.rig; }
long SimRun::ErrorCount() const { return _log->errors; }
long SimRun::WarningCount() const { return _log->warnings; }
void SimRun::SetBackendUrl(std::string url) { _state->backendUrl = std::move(url); }

SimFigures SimRun::Figures() const {
    const State& s = *_state;
    SimFigures f;
    // The score and game manager may be null and then count as 0, but the rig's parts are used
    // unchecked, so call this only after Start has succeeded.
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
    // Passing true includes inactive objects, so that parked copies are counted.
    return static_cast<long>(Engine::FindObjectsOfType<Obstacle>(true).size() +
                             Engine::FindObjectsOfType<Money>(true).size() +
                             Engine::FindObjectsOfType<EnvironmentItem>(true).size() +
                             Engine::FindObjectsOfType<InfiniteEnvironmentItem>(true).size() +
                             Engine::FindObjectsOfType<OptimizedEnvironmentSectionVisuals>(true).size());
}

}  // namespace TulverminkRemaster::Sim

namespace TulverminkRemaster::Sim {

bool SimRun::PlayAgain(std::string& error) {
    State& s = *_state;
    UI::DeadPanel* panel = UI::DeadPanel::Instance();
    Services::SceneSwitcher* switcher = Services::SceneSwitcher::Instance();
    if (!Shown(panel) || !switcher) {
        error = "the end-of-run panel is not shown";
        return false;
    }
    // The buttons come up once the panel has counted up the run's figures; a player waits for them.
    constexpr int kMaxWaitFrames = 60 * 30;
    auto* events = Engine::EventSystem::current();
    Engine::Button* button = panel->PlayAgainButton();
    const auto switching = [switcher] {
        return switcher->SwitchTarget() == Services::SceneSwitcher::Target::Gameplay;
    };
    for (int i = 0; i < kMaxWaitFrames && !switching(); ++i) {
        if (events && button) events->Click(*button);
        if (switching()) break;
        Engine::Application::RunFrame(1.0f / 60.0f);
    }
    if (!switching()) {
        error = "play again could not be clicked or did not ask for the game scene";
        return false;
    }
    // The switcher covers the screen, loads the game scene afresh, starts its run and uncovers it.
    s.rebuilt = false;
    for (int i = 0; i < kMaxWaitFrames && switcher->IsSwitching(); ++i) Engine::Application::RunFrame(1.0f / 60.0f);
    if (switcher->IsSwitching() || !s.rebuilt || !s.scene.gameManager ||
        !s.scene.gameManager->gameObject()->activeInHierarchy()) {
        error = "the game scene was not built again";
        return false;
    }
    s.deaths = 0;
    Ch::CharacterEvents::CharacterDead.Subscribe(*s.scene.run, [&s] { ++s.deaths; });
    return true;
}

bool SimRun::FinalSave(std::string& reason) {
    const long errorsBefore = _log->errors;
    Services::LocalPersistentDataManager* store = Services::LocalPersistentDataManager::Instance();
    if (store && store->Flush()) return true;
    reason = _log->errors > errorsBefore ? _log->lastError : "the preference store could not be written";
    return false;
}

}  // namespace TulverminkRemaster::Sim
