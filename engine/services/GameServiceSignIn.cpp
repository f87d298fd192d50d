#include "engine/services/GameServiceSignIn.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

struct Scripted {
    GameServiceSignIn::Status status;
    std::string id;
    int frames;
};

struct Pending {
    ObjectHandle owner;
    std::function<void(GameServiceSignIn::Status)> callback;
    std::int64_t dueFrame = 0;
    GameServiceSignIn::Status status = GameServiceSignIn::Status::Unavailable;
    std::string id;
    bool local = false;
};

struct State {
    GameServiceSignIn::Mode mode = GameServiceSignIn::Mode::Unavailable;
    std::filesystem::path folder;
    std::optional<Scripted> script;
    std::vector<Pending> pending;
    std::string playerId;
    int attempts = 0;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

bool IsLocalId(const std::string& id) {
    if (id.size() != 6 + 32 || id.rfind("local-", 0) != 0) return false;
    return std::all_of(id.begin() + 6, id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The kept id, or a new one written 0600; none (with a warning that names the file, never the id)
// when neither works.
std::optional<std::string> LocalId() {
    State& s = TheState();
    if (s.folder.empty()) {
        Debug::LogWarning("Game-service sign-in has no folder for its local id");
        return std::nullopt;
    }
    const std::filesystem::path path = s.folder / GameServiceSignIn::IdFileName;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string kept;
            std::getline(in, kept);
            if (IsLocalId(kept)) return kept;
            Debug::LogWarning(path.string() + " does not hold a local game-service id; a new one is made");
        }
    }
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogWarning("Game-service sign-in could not draw a local id (errno " + std::to_string(errno) + ")");
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "local-";
    for (unsigned char b : bytes) {
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xF]);
    }
    if (std::string failure = AtomicFile::Write(path, id + "\n"); !failure.empty()) {
        Debug::LogWarning("Game-service sign-in could not keep its local id: " + failure);
        return std::nullopt;
    }
    return id;
}

void Deliver() {
    State& s = TheState();
    if (s.pending.empty()) return;
    const std::int64_t frame = Time::frameCount();
    std::vector<Pending> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // An answer to a caller that is gone is dropped, and so is its id.
        if (!Object::IsAlive(p.owner)) continue;
        GameServiceSignIn::Status status = p.status;
        if (p.local) {
            if (std::optional<std::string> id = LocalId()) {
                s.playerId = std::move(*id);
            } else {
                status = GameServiceSignIn::Status::InternalError;
            }
        } else if (status == GameServiceSignIn::Status::Success) {
            s.playerId = std::move(p.id);
        }
        if (p.callback) p.callback(status);
    }
}

void ResetSignIn() { GameServiceSignIn::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetSignIn); }
} g_hookRegistration;

}  // namespace

void GameServiceSignIn::SetMode(Mode mode) { TheState().mode = mode; }
GameServiceSignIn::Mode GameServiceSignIn::CurrentMode() { return TheState().mode; }
void GameServiceSignIn::SetIdFolder(std::filesystem::path folder) { TheState().folder = std::move(folder); }

void GameServiceSignIn::Authenticate(const Object& owner, std::function<void(Status)> callback) {
    State& s = TheState();
    Application::AddPhaseHook(FramePhase::Tasks, &Deliver);
    ++s.attempts;
    Pending p;
    p.owner = owner.GetHandle();
    p.callback = std::move(callback);
    p.dueFrame = Time::frameCount() + 1;
    if (s.script) {
        p.status = s.script->status;
        p.id = s.script->id;
        p.dueFrame = Time::frameCount() + std::max(1, s.script->frames);
    } else if (s.mode == Mode::Local) {
        p.status = Status::Success;
        p.local = true;
    } else {
        p.status = Status::Unavailable;
    }
    s.pending.push_back(std::move(p));
}

const std::string& GameServiceSignIn::PlayerId() { return TheState().playerId; }

void GameServiceSignIn::Script(Status status, std::string id, int frames) {
    TheState().script = Scripted{status, std::move(id), frames};
}

int GameServiceSignIn::AuthenticateCount() { return TheState().attempts; }
int GameServiceSignIn::PendingCount() { return static_cast<int>(TheState().pending.size()); }

void GameServiceSignIn::Clear() {
    State& s = TheState();
    s.mode = Mode::Unavailable;
    s.folder.clear();
    s.script.reset();
    s.pending.clear();
    s.playerId.clear();
    s.attempts = 0;
}

}  // namespace Engine
