/*
 * Reports a sign-up or a login to two services, Analytics first and then AppEvents. Both public
 * methods go through LogEvent, which picks the names by a flag and wraps each send in its own
 * Guarded call, so a std::exception from the first does not keep the second from going out.
 */
#include "UI/AccountAnalytics.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppEvents.h"

namespace TulverminkRemaster::UI {

namespace {

// Exceptions not derived from std::exception are not caught here and pass on to the caller.
template <class F>
void Guarded(const char* what, F&& send) {
    try {
        send();
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string(what) + " was not sent: " + e.what());
    }
}

void LogEvent(bool signUp, std::string_view screenName, std::string_view screenClass, std::string_view type) {
    const char* parameter = signUp ? "Register_type" : "login_type";
    Guarded(signUp ? "The sign-up event" : "The login event", [&] {
        if (signUp)
            Engine::Analytics::LogSignUp(screenName, screenClass, parameter, type);
        else
            Engine::Analytics::LogLogin(screenName, screenClass, parameter, type);
    });
    // For a login of type "email" this sends Login with login_type set to "email"; screen name and
    // class go to Analytics alone.
    Guarded(signUp ? "The Register app event" : "The Login app event", [&] {
        Engine::AppEvents::Parameters parameters;
        parameters.emplace(parameter, std::string(type));
        Engine::AppEvents::LogAppEvent(signUp ? "Register" : "Login", std::nullopt, parameters);
    });
}

}  // namespace

void AccountAnalytics::LogRegisterEvent(std::string_view screenName, std::string_view screenClass,
                                        std::string_view registerType) {
    LogEvent(true, screenName, screenClass, registerType);
}

void AccountAnalytics::LogLoginEvent(std::string_view screenName, std::string_view screenClass,
                                     std::string_view loginType) {
    LogEvent(false, screenName, screenClass, loginType);
}

}  // namespace TulverminkRemaster::UI
