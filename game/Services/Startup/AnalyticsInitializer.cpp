#include "Services/Startup/AnalyticsInitializer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Services {

namespace {
void StartAnalytics() {
    try {
        Engine::Analytics::Initialize();
    } catch (...) {
    }
}
}  // namespace

void AnalyticsInitializer::InitializeAnalytics() {
    try {
        if (gameObject() && !gameObject()->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
        if (Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer) {
            Engine::Analytics::RequestTrackingAuthorization(
                *this, [this](Engine::Analytics::TrackingAuthorizationStatus status) { OnTrackingAuthorization(status); });
        } else {
            StartAnalytics();
        }
    } catch (...) {
    }
}

void AnalyticsInitializer::OnTrackingAuthorization(Engine::Analytics::TrackingAuthorizationStatus status) {
    // Not determined, restricted, denied or authorized: the SDK starts either way; the answer only
    // changes what it may collect, which the local recorder does not.
    switch (status) {
        case Engine::Analytics::TrackingAuthorizationStatus::NotDetermined:
        case Engine::Analytics::TrackingAuthorizationStatus::Restricted:
        case Engine::Analytics::TrackingAuthorizationStatus::Denied:
        case Engine::Analytics::TrackingAuthorizationStatus::Authorized: StartAnalytics(); break;
    }
}

}  // namespace TulverminkRemaster::Services
