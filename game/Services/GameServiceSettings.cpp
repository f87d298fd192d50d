/*
 * Turns the configured mode text into the sign-in's enum when the asset is registered. The enum
 * starts as Unavailable, so an unknown text ends there after its warning, while the plain
 * "unavailable" gets there silently.
 */
#include "Services/GameServiceSettings.h"

#include "engine/core/Log.h"
#include "engine/services/GameServiceSignIn.h"

namespace TulverminkRemaster::Services {

void GameServiceSettings::Initialize() {
    DataAssetSingleton::Initialize();
    using Engine::GameServiceSignIn;
    GameServiceSignIn::Mode mode = GameServiceSignIn::Mode::Unavailable;
    if (_mode == LocalMode) {
        mode = GameServiceSignIn::Mode::Local;
    } else if (_mode != UnavailableMode) {
        Engine::Debug::LogWarning("GameServiceSettings._mode \"" + _mode +
                                  "\" is neither \"local\" nor \"unavailable\": the game-service sign-in is unavailable");
    }
    GameServiceSignIn::SetMode(mode);
}

}  // namespace TulverminkRemaster::Services
