/*
 * Registers the one live switcher, keeps its object across scene loads, and counts the recorded
 * switch requests of one kind.
 */
#include "Services/SceneSwitcher.h"

#include <algorithm>

#include "General/SingletonRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

void SceneSwitcher::Initialize() {
    // A duplicate that fails the rule is on its way out, so it must not be made persistent.
    const bool registered = General::ApplySingletonRule(_instance, this);
    // Only a root object can be made persistent.
    if (registered && !transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

int SceneSwitcher::Count(Switch which) const {
    return static_cast<int>(std::count(_switches.begin(), _switches.end(), which));
}

}  // namespace TulverminkRemaster::Services
