#pragma once
#include <string>

#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster::Services {

// How the game-service sign-in answers on this machine (assets/settings/GameServiceSettings.json):
// `_mode` "local" signs in with a local player id kept in the player data folder, "unavailable"
// answers every attempt with Unavailable. Any other text is refused with a warning and counts as
// "unavailable".
class GameServiceSettings : public General::DataAssetSingleton<GameServiceSettings> {
public:
    static constexpr const char* TypeName = "GameServiceSettings";
    static constexpr const char* LocalMode = "local";
    static constexpr const char* UnavailableMode = "unavailable";

    // Registers the asset and hands the mode to the sign-in (start-up names the id's folder).
    void Initialize() override;

    const std::string& Mode() const { return _mode; }
    void SetMode(std::string mode) { _mode = std::move(mode); }

    template <class V>
    void VisitMembers(V& v) {
        v("_mode", _mode);
    }

private:
    std::string _mode = UnavailableMode;
};

}  // namespace TulverminkRemaster::Services
