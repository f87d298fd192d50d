/*
 * Records app events in one process-wide State and in app-events.jsonl. Init only queues its
 * callback; FinishInits, hooked into the Tasks phase, settles the outcome, writes the line and
 * calls back. ActivateApp and LogAppEvent record at once and do not ask whether an Init has
 * completed. All three pass CheckCall first, so a scripted failure leaves nothing queued or
 * recorded.
 */
#include "engine/services/AppEvents.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/services/LocalRecorder.h"
#include "engine/services/ServiceSwitches.h"

namespace Engine {

namespace {

struct PendingInit {
    ObjectHandle owner;
    std::function<void(bool)> onInit;
    std::int64_t askedInFrame = 0;
};

struct State {
    std::vector<std::string> kinds;
    std::vector<PendingInit> pending;
    // A single slot, unlike `pending`: a second Init replaces the hide callback and its owner,
    // while both inits still complete.
    ObjectHandle hideOwner;
    std::function<void(bool)> onHide;
    bool initialized = false;
    bool initSucceeds = true;
    NextCallFailure nextCall;
    int inits = 0;
    LocalRecorder file{"app-events.jsonl"};
};

State& TheState() {
    // Made on first use and never destroyed, so calls during static construction or shutdown still
    // find it.
    static auto* state = new State();
    return *state;
}

void CheckCall() { TheState().nextCall.Check("The app events service failed"); }

template <class Fill>
void Record(std::string_view kind, Fill&& fill) {
    State& s = TheState();
    s.kinds.emplace_back(kind);
    s.file.Write(kind, std::forward<Fill>(fill));
}

// The outcome is read at completion, so a SetInitSucceeds made after Init still counts. Failed
// inits are counted and recorded too, and one that fails after an earlier success leaves
// `initialized` true.
void FinishInits() {
    State& s = TheState();
    if (s.pending.empty()) return;
    for (PendingInit& p : TakeDue(s.pending)) {
        const bool success = s.initSucceeds;
        if (success) s.initialized = true;
        ++s.inits;
        Record("init", [&](LocalRecorder::Line& line) { line.Flag("success", success); });
        // Only the callback depends on the owner; the line and the count are kept even when it has
        // died.
        if (Object::IsAlive(p.owner) && p.onInit) p.onInit(success);
    }
}

void ResetAppEvents() { AppEvents::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetAppEvents); }
} g_hookRegistration;

}  // namespace

bool AppEvents::IsInitialized() { return TheState().initialized; }

void AppEvents::Init(const Object& owner, std::function<void(bool)> onInit, std::function<void(bool)> onHide) {
    CheckCall();
    State& s = TheState();
    Application::AddPhaseHook(FramePhase::Tasks, &FinishInits);
    s.hideOwner = owner.GetHandle();
    s.onHide = std::move(onHide);
    s.pending.push_back(PendingInit{owner.GetHandle(), std::move(onInit), Time::frameCount()});
}

void AppEvents::ActivateApp() {
    CheckCall();
    Record("activate", [](LocalRecorder::Line&) {});
}

void AppEvents::LogAppEvent(std::string_view name, std::optional<double> value, const Parameters& parameters) {
    CheckCall();
    Record("event", [&](LocalRecorder::Line& line) {
        line.Text("name", name);
        if (value) line.Number("value", *value);
        // The nested object keeps the caller's keys apart from the fields above, so a parameter
        // named "value" does not clash. The map yields them in key order.
        line.BeginObject("parameters");
        for (const auto& [key, text] : parameters) line.Text(key, text);
        line.EndObject();
    });
}

const std::vector<std::string>& AppEvents::RecordedKinds() { return TheState().kinds; }
int AppEvents::InitCount() { return TheState().inits; }
void AppEvents::SetInitSucceeds(bool succeeds) { TheState().initSucceeds = succeeds; }
void AppEvents::SetNextCallThrows() { TheState().nextCall.Arm(); }

void AppEvents::SimulateHide(bool shown) {
    State& s = TheState();
    if (s.onHide && Object::IsAlive(s.hideOwner)) s.onHide(shown);
}

void AppEvents::Clear() {
    State& s = TheState();
    s.kinds.clear();
    // Inits still queued end here with no line, no count and no callback.
    s.pending.clear();
    s.hideOwner = {};
    s.onHide = nullptr;
    s.initialized = false;
    s.initSucceeds = true;
    s.nextCall.Reset();
    s.inits = 0;
    s.file.Close();
}

}  // namespace Engine
