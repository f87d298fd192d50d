#include "engine/services/Analytics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"

namespace Engine {

namespace {

struct State {
    std::vector<Analytics::DesignEvent> events;
    bool sendsFail = false;
};

State& TheState() {
    // Never destroyed, so that a late send during shutdown still finds it.
    static auto* state = new State();
    return *state;
}

void Send(std::string_view eventName, std::optional<double> value) {
    State& s = TheState();
    if (s.sendsFail) throw std::runtime_error("The analytics service could not send the design event");
    // The record grows in large steps, so that a run's few events rarely allocate in a frame.
    if (s.events.size() == s.events.capacity()) s.events.reserve(std::max<std::size_t>(64, 2 * s.events.capacity()));
    s.events.push_back(Analytics::DesignEvent{std::string(eventName), value});
}

void ResetAnalytics() { Analytics::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(&ResetAnalytics); }
} g_hookRegistration;

}  // namespace

void Analytics::SendDesignEvent(std::string_view eventName) { Send(eventName, std::nullopt); }
void Analytics::SendDesignEvent(std::string_view eventName, double value) { Send(eventName, value); }

const std::vector<Analytics::DesignEvent>& Analytics::DesignEvents() { return TheState().events; }
void Analytics::SetSendsFail(bool fail) { TheState().sendsFail = fail; }
bool Analytics::SendsFail() { return TheState().sendsFail; }

void Analytics::Clear() {
    State& s = TheState();
    s.events.clear();
    s.sendsFail = false;
}

}  // namespace Engine
