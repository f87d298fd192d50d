#pragma once
#include <memory>

#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {
class LoginService;
class NewRemoteDataApplier;
class PlayerDataController;
class SignInService;
class UserBanControl;
}  // namespace TulverminkRemaster::Services

namespace TulverminkRemaster::Scenes {

// The account side of start-up, one function per step, each usable from a step table. They
// expect the preference manager to exist (their stores are read at each use).
namespace BackendStartupSteps {

// Registers assets/settings/BackendSettings.json (checked as it is registered). False when the
// file does not load; the game then plays offline.
bool RegisterBackendSettings();

// The applier on a persistent object of its own, made once per process; every re-run finds it
// and initialises it again.
Services::NewRemoteDataApplier* InitializeNewRemoteDataApplier();

// A new controller over queued backend steps; it becomes Instance and starts its version check.
std::unique_ptr<Services::PlayerDataController> InitializePlayerDataController();

std::shared_ptr<Services::SignInService> InitializeSignInService();
std::shared_ptr<Services::LoginService> InitializeLoginService();

// The ban check on a persistent object of its own (made once); awaited by start-up.
Engine::Task<void> InitializeUserBanControl();

}  // namespace BackendStartupSteps
}  // namespace TulverminkRemaster::Scenes
