/*
 * Declares the sign-up calls that post the player record to the backend and hand back the parsed
 * reply as a task. The three named calls build a request body and pass it to SignIn, which enters
 * Run with an owning pointer.
 */
#pragma once
#include <memory>
#include <string>

#include "Services/Player/Data/Responses/SignInResData.h"
#include "engine/core/InstanceSlot.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

class PlayerDataController;

// Creates an account (sign-up) carrying the guest's whole record, one request at a time. Held by
// a shared pointer, as LoginService is. It stores nothing; the password is only sent.
class SignInService : public std::enable_shared_from_this<SignInService>,
                      public Engine::InstanceSlot<SignInService, Engine::InstancePolicy::Replace> {
public:
    ~SignInService();

    static Services::PlayerDataController* PlayerDataController();
    void Initialize();

    bool RequestInProgress() const { return _requestInProgress; }

    Engine::Task<Data::SignInResData> SignInNormal(std::string email, std::string password, std::string username,
                                                   Engine::CancellationToken token, int timeout);
    Engine::Task<Data::SignInResData> SignInGoogle(std::string googlePlayID, std::string userName,
                                                   Engine::CancellationToken token, int timeout);
    Engine::Task<Data::SignInResData> SignInApple(std::string appleID, std::string userName,
                                                  Engine::CancellationToken token, int timeout);
    // Takes a body that is already serialised; the three calls above end here.
    Engine::Task<Data::SignInResData> SignIn(std::string url, std::string data, Engine::CancellationToken token,
                                             int timeout);

private:
    // Static with an owning `self`, so the object outlives the wait even if the caller drops its
    // pointer.
    static Engine::Task<Data::SignInResData> Run(std::shared_ptr<SignInService> self, std::string url,
                                                 std::string data, Engine::CancellationToken token, int timeout);

    // Set in Run before the send, cleared after a failed reply and left set after a successful
    // one.
    bool _requestInProgress = false;
};

}  // namespace TulverminkRemaster::Services
