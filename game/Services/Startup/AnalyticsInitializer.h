#pragma once
#include "engine/core/Component.h"
#include "engine/services/Analytics.h"

namespace TulverminkRemaster::Services {

// Starts the game-analytics SDK at start-up: on an iPhone after the tracking-consent answer (every
// answer starts it), elsewhere at once. Failures are swallowed: analytics never stops the game.
class AnalyticsInitializer : public Engine::Component {
public:
    void InitializeAnalytics();
    void OnTrackingAuthorization(Engine::Analytics::TrackingAuthorizationStatus status);
};

}  // namespace TulverminkRemaster::Services
