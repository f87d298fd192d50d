#pragma once
#include <string>

#include "engine/data/AssetReference.h"

namespace TulverminkRemaster::UI {

// What the settings popup shows at an opening.
struct SettingsPanelData {
    bool IsMusicActive = false;
    bool IsSfxActive = false;
    float MusicVolume = 0;
    float SfxVolume = 0;
    bool IsLoggedIn = false;
    std::string Username;
    Engine::AssetReference LanguageFlag;
};

}  // namespace TulverminkRemaster::UI
