#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// The phone's game-service sign-in, as a stand-in. Authenticate answers in the task phase of a
// later frame, never inside the call, and only while its owner lives. In the `Unavailable` mode
// every attempt answers Unavailable; in `Local` mode it answers Success with a local player id:
// "local-" and 32 hex digits from getrandom(2), made at the first success and kept in
// `game-service-id` (mode 0600) in the id folder, so the same id comes back in every later run.
// The backend logs an account in by this id alone, so it is never logged. Cleared by
// Application::ResetForTests (the mode, the folder and the script; the file stays).
class GameServiceSignIn {
public:
    enum class Status { Success, Canceled, InternalError, Unavailable };
    enum class Mode { Unavailable, Local };

    static constexpr const char* IdFileName = "game-service-id";

    GameServiceSignIn() = delete;

    static void SetMode(Mode mode);
    static Mode CurrentMode();
    // Where the local id is kept: the player data folder. Without one, a Local attempt answers
    // InternalError.
    static void SetIdFolder(std::filesystem::path folder);

    static void Authenticate(const Object& owner, std::function<void(Status)> callback);
    // The signed-in player's id; empty before a success.
    static const std::string& PlayerId();

    // Test double: the next attempts answer `status` with `id` (on Success) after `frames`
    // frames (at least one), in place of the mode's answer.
    static void Script(Status status, std::string id, int frames = 1);
    static int AuthenticateCount();
    static int PendingCount();
    static void Clear();
};

}  // namespace Engine
