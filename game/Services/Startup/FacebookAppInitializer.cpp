/*
 * Activates app events at once if the SDK is already up, otherwise starts it and activates from
 * the callback. The overlay callback is registered only on that second path.
 */
#include "Services/Startup/FacebookAppInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AppEvents.h"

namespace TulverminkRemaster::Services {

void FacebookAppInitializer::Initialize() {
    if (Engine::AppEvents::IsInitialized()) {
        Engine::AppEvents::ActivateApp();
        return;
    }
    Engine::AppEvents::Init(
        *this, [this](bool) { InitCallback(); }, [this](bool shown) { OnHideGame(shown); });
}

// Asks the SDK for its state instead of using the callback's argument, which the lambda drops.
void FacebookAppInitializer::InitCallback() {
    if (Engine::AppEvents::IsInitialized()) {
        Engine::AppEvents::ActivateApp();
        Engine::Debug::Log("App events SDK initialised");
    } else {
        Engine::Debug::Log("App events SDK failed to initialise");
    }
}

void FacebookAppInitializer::OnHideGame(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace TulverminkRemaster::Services
