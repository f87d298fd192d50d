#pragma once
#include <string>
#include <string_view>

#include "General/DataAssetSingleton.h"
#include "engine/net/HttpTypes.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::Services {

// The backend's base address (a settings asset, assets/settings/BackendSettings.json) and the
// endpoint table. The address is checked once, when the asset is registered: an empty one, or
// one that is not https (plain http only to 127.0.0.1), makes every request end at once as
// Refused, with one warning, and the game plays offline.
class BackendSettings : public General::DataAssetSingleton<BackendSettings> {
public:
    static constexpr const char* TypeName = "BackendSettings";

    static constexpr const char* INVALID_CODE = "INVALID";
    static constexpr const char* ALREADY_EXIST_CODE = "ALREADY_EXIST";
    static constexpr const char* AUTHENTICATION_FAILED_CODE = "AUTHENTICATION_FAILED";
    static constexpr const char* SERVER_ERROR_CODE = "SERVER_FAILED";
    static constexpr int VERSION_CHECK_TIMEOUT = 2;
    static constexpr int BAN_CHECK_TIMEOUT = 2;
    static constexpr int TIMEOUT = 5;

    void Initialize() override;

    // The registered base address ("" without one), ending with "/".
    static std::string BackendURL();
    // True when a registered address passed the check.
    static bool IsUsable();

    static std::string SignInURL() { return Url("signin"); }
    static std::string SignInGoogleURL() { return Url("signingoogle"); }
    static std::string SignInAppleURL() { return Url("signinapple"); }
    static std::string LoginURL() { return Url("login"); }
    static std::string LoginGoogleURL() { return Url("logingoogle"); }
    static std::string LoginAppleURL() { return Url("loginapple"); }
    static std::string CheckAppleUserURL() { return Url("appleuserexist"); }
    static std::string CheckGoogleUserURL() { return Url("googleuserexist"); }
    static std::string SetCoinURL() { return Url("setcoins"); }
    static std::string SetGemURL() { return Url("setgems"); }
    static std::string SetHighScoreURL() { return Url("highscore"); }
    static std::string UserVersion() { return Url("userversion"); }
    static std::string GetPlayerDataURL() { return Url("getuser"); }
    static std::string SetPlayerDataURL() { return Url("setuser"); }
    static std::string SelectCharacterURL() { return Url("selectcharacter"); }
    static std::string AddNonConsumablePurchasedItemURL() { return Url("addpurchasednonconsumableitem"); }
    static std::string DeletePlayerDataURL() { return Url("deleteuser"); }
    static std::string LeaderboardURL() { return Url("leaderboard"); }
    static std::string LearnTicketStatusURL() { return Url("getuserticketstatus"); }
    static std::string LeaderboardWithoutUserURL() { return Url("leaderboardpure"); }
    static std::string SelectMapURL() { return Url("selectmap"); }
    static std::string GetEventDataUrl() { return Url("getcurrentevent"); }
    static std::string SetNameAndSurnameURL() { return Url("setnameandsurname"); }
    static std::string GetUserIDURL() { return Url("getuserid"); }
    static std::string BanCheckURL() { return Url("userbaninfo"); }

    // Sends one request to the backend: a POST with a JSON body, or a GET without one. With no
    // usable address it ends at once as Refused, without a socket and without another warning.
    static Engine::Task<Engine::HttpResult> Send(Engine::HttpMethod method, std::string url, std::string body,
                                                 int timeoutSeconds, Engine::CancellationToken token = {});

    const std::string& BackendUrlValue() const { return _backendURL; }
    void SetBackendUrlValue(std::string url) { _backendURL = std::move(url); }

    template <class V>
    void VisitMembers(V& v) {
        v("_backendURL", _backendURL);
    }

private:
    static std::string Url(std::string_view path) { return BackendURL() + std::string(path); }

    std::string _backendURL;
    bool _usable = false;
};

}  // namespace TulverminkRemaster::Services
