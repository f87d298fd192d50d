/*
 * Builds a sign-up request from the player's current record plus the credentials of one sign-in
 * kind, posts it and returns the parsed reply. Each public variant fills its own request type
 * through FillShared, serialises it and hands the text to SignIn, which enters the Run coroutine.
 * Run keeps the one-request flag that the variants share.
 */
#include "Services/Account/SignInService.h"

#include "Services/Account/AuthReply.h"
#include "Services/BackendSettings.h"
#include "Services/Player/Data/Requests/SignInAppleReqData.h"
#include "Services/Player/Data/Requests/SignInGoogleReqData.h"
#include "Services/Player/Data/Requests/SignInReqData.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/Player/RecordRequestFill.h"
#include "engine/core/Application.h"

namespace TulverminkRemaster::Services {

namespace {

// The guest's progress becomes the new account's starting record.
void FillShared(Data::SignInAbstractReqData& req, std::string username) {
    // With no controller registered the request carries a default record, so the sign-up still
    // goes out.
    const Data::PlayerData record = SignInService::PlayerDataController()
                                        ? SignInService::PlayerDataController()->GetPlayerData()
                                        : Data::PlayerData{};
    req.SetUsername(std::move(username));
    FillFromRecord(req, record);
    req.SetSelectedMapID(record.SelectedMap());
}

}  // namespace

SignInService::~SignInService() {}

Services::PlayerDataController* SignInService::PlayerDataController() {
    return Services::PlayerDataController::Instance();
}

void SignInService::Initialize() {
    SetInstance(this);
}

// Not a coroutine itself: the request is turned into text before the return, so the task never
// refers to the local `req`.
Engine::Task<Data::SignInResData> SignInService::SignInNormal(std::string email, std::string password,
                                                              std::string username, Engine::CancellationToken token,
                                                              int timeout) {
    Data::SignInReqData req;
    FillShared(req, std::move(username));
    req.SetEmail(std::move(email));
    req.SetPassword(std::move(password));
    return SignIn(BackendSettings::SignInURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::SignInResData> SignInService::SignInGoogle(std::string googlePlayID, std::string userName,
                                                              Engine::CancellationToken token, int timeout) {
    Data::SignInGoogleReqData req;
    FillShared(req, std::move(userName));
    req.SetGooglePlayID(std::move(googlePlayID));
    return SignIn(BackendSettings::SignInGoogleURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::SignInResData> SignInService::SignInApple(std::string appleID, std::string userName,
                                                             Engine::CancellationToken token, int timeout) {
    Data::SignInAppleReqData req;
    FillShared(req, std::move(userName));
    req.SetAppleID(std::move(appleID));
    return SignIn(BackendSettings::SignInAppleURL(), Data::RecordText::Write(req), std::move(token), timeout);
}

Engine::Task<Data::SignInResData> SignInService::SignIn(std::string url, std::string data,
                                                        Engine::CancellationToken token, int timeout) {
    // shared_from_this needs a shared_ptr already owning this service; without one it throws
    // std::bad_weak_ptr before a request is made.
    return Run(shared_from_this(), std::move(url), std::move(data), std::move(token), timeout);
}

// Parameters are taken by value because the coroutine frame keeps them across the wait; `self`
// keeps the service alive until the reply is handled.
Engine::Task<Data::SignInResData> SignInService::Run(std::shared_ptr<SignInService> self, std::string url,
                                                     std::string data, Engine::CancellationToken token, int timeout) {
    // The check and the set have no suspension between them, so of two calls on one thread the
    // second gets the in-progress reply and leaves the flag alone.
    if (self->_requestInProgress) co_return RequestInProgressReply<Data::SignInResData>();
    self->_requestInProgress = true;
    const Engine::HttpResult result = co_await BackendSettings::Send(Engine::HttpMethod::Post, std::move(url),
                                                                     std::move(data), timeout, std::move(token));
    bool success = false;
    Data::SignInResData reply = ReadAuthReply<Data::SignInResData>(result, success);
    // A failure lets the player try again. After a success the flag stays set, and this object
    // answers later calls with the in-progress reply.
    if (!success) self->_requestInProgress = false;
    co_return reply;
}

}  // namespace TulverminkRemaster::Services
