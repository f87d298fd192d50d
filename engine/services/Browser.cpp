/*
 * Opens only addresses from a list filled beforehand. Allow checks an address and stores it;
 * OpenUrl looks it up, records it and hands it to the backend if there is one. List, record and
 * backend share one State.
 */
#include "engine/services/Browser.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct State {
    std::vector<std::string> allowed;
    std::vector<std::string> opened;
    Browser::Backend backend;
};

State& TheState() {
    static auto* state = new State();
    return *state;
}

void ResetBrowser() { Browser::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetBrowser); }
} g_hookRegistration;

}  // namespace

bool Browser::IsOpenableAddress(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > MaxAddressBytes || url.substr(0, scheme.size()) != scheme) return false;
    for (char c : url) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and the test
        // below would refuse them as control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) return false;
    }
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // A user name before "@" would let the address name a different host than it seems to.
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

bool Browser::Allow(std::string_view url) {
    if (!IsOpenableAddress(url)) return false;
    State& s = TheState();
    if (std::find(s.allowed.begin(), s.allowed.end(), url) == s.allowed.end()) s.allowed.emplace_back(url);
    return true;
}

void Browser::ClearAllowed() { TheState().allowed.clear(); }

bool Browser::OpenUrl(std::string_view url) {
    State& s = TheState();
    if (std::find(s.allowed.begin(), s.allowed.end(), url) == s.allowed.end()) {
        // The address itself is left out: it is whatever the caller was handed.
        Debug::LogWarning("The browser opens only the game's own links; an address that is not one of them was refused");
        return false;
    }
    // Recorded before the backend is asked, so OpenedUrls also lists addresses whose opening
    // failed.
    s.opened.emplace_back(url);
    if (s.backend && !s.backend(std::string(url))) {
        Debug::LogWarning("The browser could not be opened on " + std::string(url));
        return false;
    }
    return true;
}

const std::vector<std::string>& Browser::OpenedUrls() { return TheState().opened; }
void Browser::SetBackend(Backend backend) { TheState().backend = std::move(backend); }

void Browser::Clear() {
    State& s = TheState();
    s.allowed.clear();
    s.opened.clear();
}

}  // namespace Engine
