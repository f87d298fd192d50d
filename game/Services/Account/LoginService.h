#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Services/Player/Data/Responses/LoginResData.h"
#include "engine/core/InstanceSlot.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

// Logs an existing account in, one request at a time. Held by a shared pointer: a request keeps
// its service alive, so a caller dropped mid-request leaves it to end and set its flag. It
// stores nothing; the password is only sent.
class LoginService : public std::enable_shared_from_this<LoginService>,
                     public Engine::InstanceSlot<LoginService, Engine::InstancePolicy::Replace> {
public:
    ~LoginService();

    void Initialize();

    bool RequestInProgress() const { return _requestInProgress; }
    // A login the player declined to switch to: the next one may be sent. NewUser stays.
    void ClearRequestInProgress() { _requestInProgress = false; }
    const std::optional<Data::LoginResData>& NewUser() const { return _newUser; }

    Engine::Task<Data::LoginResData> LoginNormal(std::string email, std::string password,
                                                 Engine::CancellationToken token, int timeout);
    Engine::Task<Data::LoginResData> LoginGoogle(std::string googlePlayID, Engine::CancellationToken token,
                                                 int timeout);
    Engine::Task<Data::LoginResData> LoginApple(std::string appleID, Engine::CancellationToken token, int timeout);
    Engine::Task<Data::LoginResData> Login(std::string loginUrl, std::string data, Engine::CancellationToken token,
                                           int timeout);

private:
    static Engine::Task<Data::LoginResData> Run(std::shared_ptr<LoginService> self, std::string url, std::string data,
                                                Engine::CancellationToken token, int timeout);

    bool _requestInProgress = false;
    std::optional<Data::LoginResData> _newUser;
};

}  // namespace TulverminkRemaster::Services
