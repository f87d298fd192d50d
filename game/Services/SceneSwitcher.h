#pragma once
#include "General/SingletonRule.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

class SceneTransitionController;

// Changes scenes behind the loading screen: the cover, the scene load, the new scene's
// initializer, then the uncover. One switch at a time: a request while one runs logs a warning
// and does nothing, so a double tap makes one load and one start. A persistent service of the
// init scene; its routines run on its own object.
class SceneSwitcher : public Engine::Component, public Engine::InstanceSlot<SceneSwitcher, General::SingleObjectRule> {
public:
    static constexpr const char* kBusyMessage = "Scene switch already in progress";

    // Single-object rule (a second live switcher logs the error and is destroyed); the object
    // survives scene loads.
    void Initialize();

    // Start-up's first change, with the splash still covering: no cover runs.
    void SwitchInitToMainMenu();
    void SwitchToGameplay();
    void SwitchToMainMenu();

    enum class Target { None, MainMenu, Gameplay };

    // Whether a switch is running (from its request until its uncover starts), and to where.
    bool IsSwitching() const { return _switching; }
    Target SwitchTarget() const { return _switching ? _target : Target::None; }

private:
    bool BeginSwitch(Target target);
    void CoverThen(void (SceneSwitcher::*next)());
    void StartGameplayLoad();
    void StartMenuLoad();
    Engine::Task<> MainMenuSwitch(bool fromInit);
    Engine::Task<> GameplaySwitch();
    // The menu's initializer, then the uncover; false when it is missing.
    bool InitializeMenu(bool report);
    void Uncover();
    // The transition controller; without one the failure is reported and the screen uncovered.
    SceneTransitionController* Transitions();

    bool _switching = false;
    Target _target = Target::None;
};

}  // namespace TulverminkRemaster::Services
