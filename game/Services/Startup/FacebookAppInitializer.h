#pragma once
#include "engine/core/Component.h"

namespace TulverminkRemaster::Services {

// Starts the social SDK's app events at start-up and follows its overlay: while the SDK hides the
// game, the game's time stands still.
class FacebookAppInitializer : public Engine::Component {
public:
    void Initialize();
    void InitCallback();
    void OnHideGame(bool isGameShown);
};

}  // namespace TulverminkRemaster::Services
