/*
 * Decides once, at registration, whether the configured address may be used, and keeps the answer
 * in `_usable`. Send consults that flag through IsUsable before it builds a request, so a refused
 * address ends as an ordinary result that callers handle like any other outcome.
 */
#include "Services/BackendSettings.h"

#include "engine/core/Log.h"
#include "engine/net/AddressPolicy.h"
#include "engine/net/HttpClient.h"

namespace TulverminkRemaster::Services {

void BackendSettings::Initialize() {
    DataAssetSingleton::Initialize();
    const bool slash = !_backendURL.empty() && _backendURL.back() == '/';
    _usable = slash && Engine::IsAllowedAddress(_backendURL);
    // The shipped setting: playing offline is how the game is meant to run then, not a fault.
    if (_backendURL.empty())
        Engine::Debug::Log("BackendSettings._backendURL is empty: the game plays offline");
    else if (!_usable)
        Engine::Debug::LogWarning(
            "BackendSettings._backendURL is refused (it must be https://host/path/ ending with \"/\", plain http only "
            "to 127.0.0.1, with no user name, query or fragment): the game plays offline");
}

std::string BackendSettings::BackendURL() {
    const BackendSettings* s = TryInstance();
    return s ? s->_backendURL : std::string();
}

bool BackendSettings::IsUsable() {
    const BackendSettings* s = TryInstance();
    return s && s->_usable;
}

Engine::Task<Engine::HttpResult> BackendSettings::Send(Engine::HttpMethod method, std::string url, std::string body,
                                                       int timeoutSeconds, Engine::CancellationToken token) {
    if (!IsUsable()) {
        Engine::HttpResult refused;
        refused.outcome = Engine::HttpOutcome::Refused;
        co_return refused;
    }
    Engine::HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    // A body passed along with any other method is dropped here.
    if (method == Engine::HttpMethod::Post) request.body = std::move(body);
    request.timeoutSeconds = timeoutSeconds;
    request.token = std::move(token);
    co_return co_await Engine::HttpClient::Send(std::move(request));
}

}  // namespace TulverminkRemaster::Services
