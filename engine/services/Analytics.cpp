#include "engine/services/Analytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/services/LocalRecorder.h"
#include "engine/services/ServiceSwitches.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;
using Status = Analytics::TrackingAuthorizationStatus;

struct PendingAnswer {
    ObjectHandle owner;
    std::function<void(Status)> listener;
    std::int64_t askedInFrame = 0;
};

struct State {
    std::vector<Analytics::DesignEvent> events;
    std::vector<std::string> kinds;
    std::vector<PendingAnswer> pending;
    Status answer = Status::NotDetermined;
    bool started = false;
    bool sendsFail = false;
    NextCallFailure nextCall;
    LocalRecorder file{"analytics.jsonl"};
};

State& TheState() {
    // Never destroyed, so that a late send during shutdown still finds it.
    static auto* state = new State();
    return *state;
}

void CheckCall() { TheState().nextCall.Check("The analytics service failed"); }

void Record(std::string_view kind, Json fields) {
    State& s = TheState();
    if (!s.started && kind != "start") fields["started"] = false;
    s.kinds.emplace_back(kind);
    s.file.Write(kind, fields);
}

void Send(std::string_view eventName, std::optional<double> value) {
    CheckCall();
    State& s = TheState();
    if (s.sendsFail) throw std::runtime_error("The analytics service could not send the design event");
    // The record grows in large steps, so that a run's few events rarely allocate in a frame.
    if (s.events.size() == s.events.capacity()) s.events.reserve(std::max<std::size_t>(64, 2 * s.events.capacity()));
    s.events.push_back(Analytics::DesignEvent{std::string(eventName), value});
    Json fields;
    fields["name"] = eventName;
    if (value) fields["value"] = *value;
    Record("design", std::move(fields));
}

void Answer() {
    State& s = TheState();
    if (s.pending.empty()) return;
    for (PendingAnswer& p : TakeDue(s.pending)) {
        if (!Object::IsAlive(p.owner)) continue;
        Json fields;
        fields["name"] = "tracking_authorization";
        fields["status"] = static_cast<int>(s.answer);
        Record("app", std::move(fields));
        p.listener(s.answer);
    }
}

void ResetAnalytics() { Analytics::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(&ResetAnalytics); }
} g_hookRegistration;

Json ScreenFields(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                  std::string_view parameterValue) {
    Json fields;
    fields["screen_name"] = screenName;
    fields["screen_class"] = screenClass;
    fields["parameter"] = parameterName;
    fields["value"] = parameterValue;
    return fields;
}

}  // namespace

void Analytics::Initialize() {
    CheckCall();
    State& s = TheState();
    s.started = true;
    Record("start", Json::object());
}

bool Analytics::IsInitialized() { return TheState().started; }

void Analytics::SendDesignEvent(std::string_view eventName) { Send(eventName, std::nullopt); }
void Analytics::SendDesignEvent(std::string_view eventName, double value) { Send(eventName, value); }

void Analytics::SendAdEvent(std::string_view action, std::string_view adType, std::string_view network,
                            std::string_view placement) {
    CheckCall();
    Json fields;
    fields["action"] = action;
    fields["ad_type"] = adType;
    fields["network"] = network;
    fields["placement"] = placement;
    Record("ad", std::move(fields));
}

void Analytics::LogSignUp(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                          std::string_view parameterValue) {
    CheckCall();
    Record("signup", ScreenFields(screenName, screenClass, parameterName, parameterValue));
}

void Analytics::LogLogin(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                         std::string_view parameterValue) {
    CheckCall();
    Record("login", ScreenFields(screenName, screenClass, parameterName, parameterValue));
}

void Analytics::RequestTrackingAuthorization(const Object& owner,
                                             std::function<void(TrackingAuthorizationStatus)> listener) {
    CheckCall();
    Application::AddPhaseHook(FramePhase::Tasks, &Answer);
    TheState().pending.push_back(PendingAnswer{owner.GetHandle(), std::move(listener), Time::frameCount()});
}

void Analytics::SetTrackingAuthorizationAnswer(TrackingAuthorizationStatus status) { TheState().answer = status; }

const std::vector<Analytics::DesignEvent>& Analytics::DesignEvents() { return TheState().events; }
const std::vector<std::string>& Analytics::RecordedKinds() { return TheState().kinds; }
void Analytics::SetSendsFail(bool fail) { TheState().sendsFail = fail; }
bool Analytics::SendsFail() { return TheState().sendsFail; }
void Analytics::SetNextCallThrows() { TheState().nextCall.Arm(); }

void Analytics::Clear() {
    State& s = TheState();
    s.events.clear();
    s.kinds.clear();
    s.pending.clear();
    s.answer = Status::NotDetermined;
    s.started = false;
    s.sendsFail = false;
    s.nextCall.Reset();
    s.file.Close();
}

}  // namespace Engine
