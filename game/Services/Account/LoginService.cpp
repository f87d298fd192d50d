/*
 * Turns each kind of login into one POST request and a reply record. The three public variants
 * write their credentials as record text, choose the matching URL and go through Login to Run,
 * which sends the request and has ReadAuthReply judge the result. They share one in-progress flag,
 * so a login of one kind also blocks the others.
 */
#include "Services/Account/LoginService.h"

#include "Services/Account/AuthReply.h"
#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/LoginAppleReqData.h"
#include "Services/Player/Data/Requests/LoginGoogleReqData.h"
#include "Services/Player/Data/Requests/LoginReqData.h"
#include "engine/core/Application.h"

namespace TulverminkRemaster::Services {

LoginService::~LoginService() {}

void LoginService::Initialize() {
    SetInstance(this);
}

Engine::Task<Data::LoginResData> LoginService::LoginNormal(std::string email, std::string password,
                                                           Engine::CancellationToken token, int timeout) {
    Data::LoginReqData req;
    req.SetEmail(std::move(email));
    req.SetPassword(std::move(password));
    // The record becomes text before the request starts, so nothing in the coroutine refers to the
    // local req.
    return Login(BackendSettings::LoginURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::LoginResData> LoginService::LoginGoogle(std::string googlePlayID, Engine::CancellationToken token,
                                                           int timeout) {
    Data::LoginGoogleReqData req;
    req.SetGooglePlayID(std::move(googlePlayID));
    return Login(BackendSettings::LoginGoogleURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::LoginResData> LoginService::LoginApple(std::string appleID, Engine::CancellationToken token,
                                                          int timeout) {
    Data::LoginAppleReqData req;
    req.SetAppleID(std::move(appleID));
    return Login(BackendSettings::LoginAppleURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::LoginResData> LoginService::Login(std::string loginUrl, std::string data,
                                                     Engine::CancellationToken token, int timeout) {
    // A shared pointer must already own the service, or shared_from_this throws std::bad_weak_ptr.
    return Run(shared_from_this(), std::move(loginUrl), std::move(data), std::move(token), timeout);
}

// Static, with the service as a parameter: the coroutine frame then holds its own shared pointer
// and strings across the wait, where a member coroutine would keep only a bare this.
Engine::Task<Data::LoginResData> LoginService::Run(std::shared_ptr<LoginService> self, std::string url,
                                                   std::string data, Engine::CancellationToken token, int timeout) {
    // Tested and set before the first wait, so two calls in one frame cannot both send.
    if (self->_requestInProgress) co_return RequestInProgressReply<Data::LoginResData>();
    self->_requestInProgress = true;
    const Engine::HttpResult result = co_await BackendSettings::Send(Engine::HttpMethod::Post, std::move(url),
                                                                     std::move(data), timeout, std::move(token));
    bool success = false;
    // Failures arrive as a reply with an error record. A status of 400, for example, leaves
    // success false, so the flag is cleared below and the player can try again.
    Data::LoginResData reply = ReadAuthReply<Data::LoginResData>(result, success);
    // After a success the flag stays set until start-up brings a new service.
    if (success)
        self->_newUser = reply;
    else
        self->_requestInProgress = false;
    // The caller gets the same reply that NewUser keeps after a success, which is why it is copied
    // there and not moved.
    co_return reply;
}

}  // namespace TulverminkRemaster::Services
