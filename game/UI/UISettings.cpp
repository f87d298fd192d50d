/*
 * Picks the settings object for each read: the lookup runs on every call, so an asset registered
 * later takes over from the defaults.
 */
#include "UI/UISettings.h"

#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

const UISettings& UISettings::Current() {
    if (const UISettings* registered = TryInstance()) return *registered;
    static const UISettings defaults;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Engine::Debug::LogWarning("UISettings is not registered; using its default values");
    }
    return defaults;
}

}  // namespace TulverminkRemaster::UI
