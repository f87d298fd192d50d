/*
 * Holds the account-related steps of start-up, each of which creates or finds one service,
 * initialises it and hands it back or returns its task. The remote data applier and the ban
 * control live on persistent objects and are reused on a repeated run, while the player data
 * controller and the sign-in and login services are made anew on each call and belong to the
 * caller.
 */
#include "Scenes/BackendStartupSteps.h"

#include "Services/Account/LoginService.h"
#include "Services/Account/NewRemoteDataApplier.h"
#include "Services/Account/SignInService.h"
#include "Services/Account/UserBanControl.h"
#include "UI/Panels/MainMenu/BanPanel.h"
#include "engine/core/FindObjects.h"
#include "Services/BackendSettings.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/Player/QueuedRemoteSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace TulverminkRemaster::Scenes::BackendStartupSteps {

// The load result is reduced to a yes or no, so the caller learns that loading failed but not why.
bool RegisterBackendSettings() { return static_cast<bool>(Services::BackendSettings::LoadAndInitialize()); }

Services::NewRemoteDataApplier* InitializeNewRemoteDataApplier() {
    // Looks for a living instance first, so a repeated run adds no second object. Initialize runs
    // in both cases.
    Services::NewRemoteDataApplier* applier = Services::NewRemoteDataApplier::Instance();
    if (!applier)
        applier = Engine::GameObject::Create("NewRemoteDataApplier", Engine::SceneManager::PersistentScene())
                      ->AddComponent<Services::NewRemoteDataApplier>();
    applier->Initialize();
    return applier;
}

// The caller receives the sole owning pointer; the controller is destroyed as soon as that is
// dropped.
std::unique_ptr<Services::PlayerDataController> InitializePlayerDataController() {
    auto controller =
        std::make_unique<Services::PlayerDataController>(std::make_shared<Services::QueuedRemoteSteps>());
    controller->Initialize();
    return controller;
}

// Each call yields a separate service, initialised before anyone else can hold it.
std::shared_ptr<Services::SignInService> InitializeSignInService() {
    auto service = std::make_shared<Services::SignInService>();
    service->Initialize();
    return service;
}

std::shared_ptr<Services::LoginService> InitializeLoginService() {
    auto service = std::make_shared<Services::LoginService>();
    service->Initialize();
    return service;
}

// Not a coroutine itself: the object is found or made and the notice attached during the call, and
// only the work of Initialize is left to the returned task.
Engine::Task<void> InitializeUserBanControl() {
    Services::UserBanControl* control = Services::UserBanControl::Instance();
    if (!control)
        control = Engine::GameObject::Create("UserBanControl", Engine::SceneManager::PersistentScene())
                      ->AddComponent<Services::UserBanControl>();
    // The notice the init scene placed; it starts inactive, so inactive ones are looked at too.
    if (UI::BanPanel* notice = Engine::FindObjectOfType<UI::BanPanel>(true)) control->SetBanPanel(notice, notice->gameObject());
    // Runs after the notice is attached, so the check has it from the start. With no notice found,
    // the check still runs.
    return control->Initialize();
}

}  // namespace TulverminkRemaster::Scenes::BackendStartupSteps
