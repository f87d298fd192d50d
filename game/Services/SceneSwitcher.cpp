/*
 * Runs one scene change at a time as a chain: the latch is taken, the loading panel covers the
 * screen, a routine loads the scene and runs its initializer, and the panel leaves. The public
 * requests only take the latch and start the chain; the two switch routines do the rest and share
 * _switching and _target with it. A gameplay start that fails at any stage turns into a menu load
 * inside the same routine, so the cover and the latch stay in place across both loads.
 */
#include "Services/SceneSwitcher.h"

#include <exception>
#include <string>

#include "Gameplay/GameplayInitializer.h"
#include "General/SingletonRule.h"
#include "Scenes/MenuScene.h"
#include "Services/SceneTransitionController.h"
#include "UI/Panels/Global/LoadingPanel.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/CrashReporter.h"
#include "engine/task/Routines.h"

namespace TulverminkRemaster::Services {

namespace {
constexpr const char* kMenuInitializerMissing = "MenuInitializer not found!";
constexpr const char* kGameplayInitializerMissing = "GameplayInitializer not found!";

// Leaves the message both in the log and with the crash reporter as a non-fatal record.
void ReportError(const std::string& message) {
    Engine::Debug::LogError(message);
    Engine::CrashReporter::RecordNonFatal(message);
}

// Clears the switch latch on every way out of a routine that did not reach its uncover.
struct LatchGuard {
    // Refers to the switcher's own _switching, so a guard must not outlive the switcher.
    bool& latch;
    ~LatchGuard() { latch = false; }
};
}  // namespace

// A refused duplicate is not made persistent, since that would carry it into later scenes.
void SceneSwitcher::Initialize() {
    const bool registered = RegisterInstance(this) != Engine::Registration::Refused;
    // Only a root object can be made persistent.
    if (registered && !transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// Takes the latch at the request itself, before the cover moves, so a second tap during the cover
// animation is already refused. On false the caller must stop: the running switch keeps its
// target.
bool SceneSwitcher::BeginSwitch(Target target) {
    if (_switching) {
        Engine::Debug::LogWarning(kBusyMessage);
        return false;
    }
    _switching = true;
    _target = target;
    return true;
}

void SceneSwitcher::SwitchInitToMainMenu() {
    if (!BeginSwitch(Target::MainMenu)) return;
    Engine::Routines::Start(*this, &SceneSwitcher::MainMenuSwitch, this, true);
}

void SceneSwitcher::SwitchToGameplay() {
    if (!BeginSwitch(Target::Gameplay)) return;
    CoverThen(&SceneSwitcher::StartGameplayLoad);
}

void SceneSwitcher::SwitchToMainMenu() {
    if (!BeginSwitch(Target::MainMenu)) return;
    CoverThen(&SceneSwitcher::StartMenuLoad);
}

// Screens are handed to the global UI manager before anything loads, because the scene change
// would otherwise come first. `next` runs once the cover is in the centre, or at once without a
// panel.
void SceneSwitcher::CoverThen(void (SceneSwitcher::*next)()) {
    if (UI::GlobalUIManager* global = UI::GlobalUIManager::Instance()) global->CatchScreensForNotDestroyWhenSceneTransfer();
    UI::LoadingPanel* loading = UI::LoadingPanel::Instance();
    if (!loading) {
        // Nothing to hide the change behind: change at once rather than not at all.
        Engine::Debug::LogError("SceneSwitcher: there is no LoadingPanel, the scene changes uncovered");
        (this->*next)();
        return;
    }
    loading->InitializeScreen(UI::LoadingScreenPanelData::NormalScreenPanelData());
    // The animation ends some frames later, when the switcher may be gone; the Ref is checked then
    // instead of trusting a raw pointer.
    Engine::Ref<SceneSwitcher> self(this);
    loading->RunAnimationTopToCenter([self, next] {
        if (SceneSwitcher* switcher = self.Get()) (switcher->*next)();
    });
}

// On null the screen has already been uncovered and the latch cleared, so callers only have to
// end.
SceneTransitionController* SceneSwitcher::Transitions() {
    SceneTransitionController* transitions = SceneTransitionController::Instance();
    if (!transitions) {
        // Nothing can load: give the screen back rather than leave the cover up.
        ReportError("SceneSwitcher: there is no SceneTransitionController");
        Uncover();
    }
    return transitions;
}

void SceneSwitcher::StartGameplayLoad() { Engine::Routines::Start(*this, &SceneSwitcher::GameplaySwitch, this); }
void SceneSwitcher::StartMenuLoad() { Engine::Routines::Start(*this, &SceneSwitcher::MainMenuSwitch, this, false); }

Engine::Task<> SceneSwitcher::MainMenuSwitch(bool fromInit) {
    LatchGuard guard{_switching};
    SceneTransitionController* transitions = Transitions();
    if (!transitions) co_return;
    // LoadMainMenu also finishes normally when the scene index is not registered, but then without
    // calling back; this flag tells the two endings apart. Capturing it by reference works because
    // the routine awaits the load, which keeps the local alive.
    bool loaded = false;
    co_await transitions->LoadMainMenu([&loaded] { loaded = true; });
    if (!loaded) co_return;
    // A missing menu initializer is reported on the start-up path only; the screen is uncovered
    // anyway, so the player is never left behind the cover.
    InitializeMenu(fromInit);
    Uncover();
}

Engine::Task<> SceneSwitcher::GameplaySwitch() {
    LatchGuard guard{_switching};
    SceneTransitionController* transitions = Transitions();
    if (!transitions) co_return;
    bool loaded = false;
    co_await transitions->LoadGameScene([&loaded] { loaded = true; });
    // No give-up callback is passed, so a map that never became ready shows up here only as
    // `loaded` still false. A missing initializer and a throwing one set the same flag below, and
    // all three take the menu path.
    bool backToMenu = !loaded;
    if (loaded) {
        auto* initializer = Engine::FindObjectOfType<Gameplay::GameplayInitializer>();
        if (!initializer) {
            ReportError(kGameplayInitializerMissing);
            backToMenu = true;
        } else {
            std::string failure;
            try {
                // Awaited under the cover, so the player sees the run only once its setup has
                // finished.
                co_await initializer->Initialize();
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "unknown error";
            }
            if (!failure.empty()) {
                ReportError("The run could not be started: " + failure);
                backToMenu = true;
            }
        }
    }
    if (!backToMenu) {
        Uncover();
        co_return;
    }
    // Back to the menu under the cover still up, as the menu switch ends.
    _target = Target::MainMenu;
    bool menuLoaded = false;
    co_await transitions->LoadMainMenu([&menuLoaded] { menuLoaded = true; });
    if (!menuLoaded) co_return;
    InitializeMenu(false);
    Uncover();
}

// Searches the loaded scenes, so it must run after the menu load has called back. `report` decides
// whether a missing initializer also reaches the crash reporter or only the log.
bool SceneSwitcher::InitializeMenu(bool report) {
    auto* menu = Engine::FindObjectOfType<Scenes::MenuInitializer>();
    if (!menu) {
        if (report)
            ReportError(kMenuInitializerMissing);
        else
            Engine::Debug::LogError(kMenuInitializerMissing);
        return false;
    }
    menu->Initialize();
    return true;
}

// The latch opens before the animation starts, so a new switch can be requested while the panel is
// still leaving.
void SceneSwitcher::Uncover() {
    _switching = false;
    if (UI::LoadingPanel* loading = UI::LoadingPanel::Instance()) loading->RunAnimationCenterToBottom({});
}

}  // namespace TulverminkRemaster::Services
