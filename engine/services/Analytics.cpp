/*
 * Keeps one process-wide State in memory and writes a line to analytics.jsonl for each thing
 * recorded. The calls that record or ask for consent first pass CheckCall, where a scripted
 * failure can throw before anything is kept. Record then notes the kind and writes the line;
 * design events are also stored by KeepEvent. Consent requests wait in `pending` until Answer runs
 * in the Tasks phase. A reset hook, registered during static initialisation, calls Clear.
 */
#include "engine/services/Analytics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/services/LocalRecorder.h"
#include "engine/services/ServiceSwitches.h"

namespace Engine {

namespace {

using Status = Analytics::TrackingAuthorizationStatus;

struct PendingAnswer {
    // A handle rather than a pointer, so that Answer can still ask whether the owner lives after
    // it has died.
    ObjectHandle owner;
    std::function<void(Status)> listener;
    std::int64_t askedInFrame = 0;
};

// Room kept in each name made ahead of time: the design events' names are a map's name and a
// suffix.
constexpr std::size_t kNameReserve = 64;

struct State {
    std::vector<Analytics::DesignEvent> events;
    // Names with room already made, one for each free place of `events`, taken as events come.
    std::vector<std::string> spareNames;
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

// The record grows in large steps, so that a run's few events rarely allocate in a frame.
template <class T>
void MakeRoom(std::vector<T>& record) {
    // An empty record goes from 0 to 64 places, then to 128, then to 256; while there is room
    // nothing happens.
    if (record.size() == record.capacity()) record.reserve(std::max<std::size_t>(64, 2 * record.capacity()));
}

template <class Fill>
void Record(std::string_view kind, Fill&& fill) {
    State& s = TheState();
    // The caller's fields come first and the mark goes last, on lines recorded too early. A
    // "start" line never carries it.
    const bool beforeStart = !s.started && kind != "start";
    MakeRoom(s.kinds);
    s.kinds.emplace_back(kind);
    s.file.Write(kind, [&](LocalRecorder::Line& line) {
        fill(line);
        if (beforeStart) line.Flag("started", false);
    });
}

// Keeps as many spare names as `events` has free places. The first event makes 64 places and 64
// names, and each event uses up one of both, so the 65th finds none left, grows the record to 128
// and makes 64 more names.
void KeepEvent(State& s, std::string_view eventName, std::optional<double> value) {
    if (s.events.size() == s.events.capacity()) {
        MakeRoom(s.events);
        const std::size_t free = s.events.capacity() - s.events.size();
        s.spareNames.reserve(free);
        while (s.spareNames.size() < free) {
            std::string name;
            name.reserve(kNameReserve);
            s.spareNames.push_back(std::move(name));
        }
    }
    std::string name;
    if (!s.spareNames.empty()) {
        name = std::move(s.spareNames.back());
        s.spareNames.pop_back();
    }
    // The text is written into the room the spare name brought, so a name of up to kNameReserve
    // bytes allocates nothing here; a longer one makes the string grow.
    name.assign(eventName);
    s.events.push_back(Analytics::DesignEvent{std::move(name), value});
}

void Send(std::string_view eventName, std::optional<double> value) {
    CheckCall();
    State& s = TheState();
    // Thrown before KeepEvent and Record, so a failed send leaves no trace in memory or in the
    // file. Only design events look at `sendsFail`; the ad, sign-up and login calls do not.
    if (s.sendsFail) throw std::runtime_error("The analytics service could not send the design event");
    KeepEvent(s, eventName, value);
    Record("design", [&](LocalRecorder::Line& line) {
        line.Text("name", eventName);
        // Tests for presence, not for zero: a value of 0 is written, while the overload without a
        // value leaves the field out.
        if (value) line.Number("value", *value);
    });
}

// The status is read when answering, not when asked, so a SetTrackingAuthorizationAnswer made in
// between counts. A request whose owner died gets neither a line nor a call.
void Answer() {
    State& s = TheState();
    if (s.pending.empty()) return;
    for (PendingAnswer& p : TakeDue(s.pending)) {
        if (!Object::IsAlive(p.owner)) continue;
        Record("app", [&](LocalRecorder::Line& line) {
            line.Text("name", "tracking_authorization").Integer("status", static_cast<int>(s.answer));
        });
        // Called after the line is written, so the record stands even if the listener throws.
        p.listener(s.answer);
    }
}

void ResetAnalytics() { Analytics::Clear(); }

struct HookRegistration {
    HookRegistration() { Application::AddResetHook(ResetStage::Services, &ResetAnalytics); }
} g_hookRegistration;

void RecordScreen(std::string_view kind, std::string_view screenName, std::string_view screenClass,
                  std::string_view parameterName, std::string_view parameterValue) {
    Record(kind, [&](LocalRecorder::Line& line) {
        line.Text("screen_name", screenName)
            .Text("screen_class", screenClass)
            .Text("parameter", parameterName)
            .Text("value", parameterValue);
    });
}

}  // namespace

void Analytics::Initialize() {
    CheckCall();
    State& s = TheState();
    // A second call is not refused: it writes another "start" line.
    s.started = true;
    Record("start", [](LocalRecorder::Line&) {});
}

bool Analytics::IsInitialized() { return TheState().started; }

void Analytics::SendDesignEvent(std::string_view eventName) { Send(eventName, std::nullopt); }
void Analytics::SendDesignEvent(std::string_view eventName, double value) { Send(eventName, value); }

void Analytics::SendAdEvent(std::string_view action, std::string_view adType, std::string_view network,
                            std::string_view placement) {
    CheckCall();
    Record("ad", [&](LocalRecorder::Line& line) {
        line.Text("action", action).Text("ad_type", adType).Text("network", network).Text("placement", placement);
    });
}

void Analytics::LogSignUp(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                          std::string_view parameterValue) {
    CheckCall();
    RecordScreen("signup", screenName, screenClass, parameterName, parameterValue);
}

void Analytics::LogLogin(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                         std::string_view parameterValue) {
    CheckCall();
    RecordScreen("login", screenName, screenClass, parameterName, parameterValue);
}

void Analytics::RequestTrackingAuthorization(const Object& owner,
                                             std::function<void(TrackingAuthorizationStatus)> listener) {
    CheckCall();
    // The listener is only queued here, never called from inside this function. It must not be
    // empty, since Answer calls it without a test.
    Application::AddPhaseHook(FramePhase::Tasks, &Answer);
    TheState().pending.push_back(PendingAnswer{owner.GetHandle(), std::move(listener), Time::frameCount()});
}

void Analytics::SetTrackingAuthorizationAnswer(TrackingAuthorizationStatus status) { TheState().answer = status; }

// The returned reference stays valid for the whole run, but references to its elements do not:
// growth moves them and Clear drops them.
const std::vector<Analytics::DesignEvent>& Analytics::DesignEvents() { return TheState().events; }
const std::vector<std::string>& Analytics::RecordedKinds() { return TheState().kinds; }
void Analytics::SetSendsFail(bool fail) { TheState().sendsFail = fail; }
bool Analytics::SendsFail() { return TheState().sendsFail; }
void Analytics::SetNextCallThrows() { TheState().nextCall.Arm(); }

void Analytics::Clear() {
    State& s = TheState();
    // Dropped with their room, so that the next events make their spare names again.
    std::vector<Analytics::DesignEvent>().swap(s.events);
    s.spareNames.clear();
    s.kinds.clear();
    // Requests still waiting are dropped without an answer.
    s.pending.clear();
    s.answer = Status::NotDetermined;
    s.started = false;
    s.sendsFail = false;
    s.nextCall.Reset();
    s.file.Close();
}

}  // namespace Engine
