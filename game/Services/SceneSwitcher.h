#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::Services {

// Scene switching as its callers see it, recording the switches asked for instead of loading
// scenes: the loading cover, the scene loads and the scene initialisers come with the real
// switcher. A persistent scene component, like the one that replaces it.
class SceneSwitcher : public Engine::Component {
public:
    enum class Switch { ToGameplay, ToMainMenu };

    static SceneSwitcher* Instance() { return _instance.Get(); }

    // Single-object rule (a second live switcher logs the error and is destroyed); the object
    // survives scene loads.
    void Initialize();

    void SwitchToGameplay() { _switches.push_back(Switch::ToGameplay); }
    void SwitchToMainMenu() { _switches.push_back(Switch::ToMainMenu); }

    // Every switch asked for, in call order.
    const std::vector<Switch>& Switches() const { return _switches; }
    int Count(Switch which) const;

private:
    static inline Engine::Ref<SceneSwitcher> _instance;
    std::vector<Switch> _switches;
};

}  // namespace TulverminkRemaster::Services
