#pragma once
#include <string_view>

namespace TulverminkRemaster::UI {

// The sign-up and login events the account panels send: the analytics SDK's standard event with
// the screen and "Register_type" / "login_type", then the social SDK's app event "Register" /
// "Login" with that one parameter. A failing send is dropped: an account change never stops on
// its analytics.
class AccountAnalytics {
public:
    AccountAnalytics() = delete;

    static void LogRegisterEvent(std::string_view screenName, std::string_view screenClass,
                                 std::string_view registerType);
    static void LogLoginEvent(std::string_view screenName, std::string_view screenClass, std::string_view loginType);
};

}  // namespace TulverminkRemaster::UI
