#include "engine/core/Application.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
std::array<std::vector<Application::Hook>, static_cast<std::size_t>(FramePhase::Count)>& Hooks() {
    static auto* h = new std::array<std::vector<Application::Hook>, static_cast<std::size_t>(FramePhase::Count)>();
    return *h;
}
// Pause and focus changes wait for the start of the next frame, in the order they were sent.
struct AppEvent {
    bool isPause;
    bool value;
};
std::vector<AppEvent>& PendingAppEvents() {
    static auto* v = new std::vector<AppEvent>();
    return *v;
}

std::array<std::vector<Application::Hook>, static_cast<std::size_t>(ResetStage::Count)>& ResetHooks() {
    static auto* h = new std::array<std::vector<Application::Hook>, static_cast<std::size_t>(ResetStage::Count)>();
    return *h;
}

void RunResets(ResetStage stage) {
    const auto& v = ResetHooks()[static_cast<std::size_t>(stage)];
    // Index walk: a reset may add another one (a module it touches registers late).
    for (std::size_t i = 0; i < v.size(); ++i) InvokeGuarded([&] { v[i](); });
}

// Only the flags are read for components that are not live, so a frame never touches a pooled
// or inactive object.
template <class F>
void ForEachListed(const ObjectLifetime::PhaseList& list, F&& f) {
    // Walk by index over the count at the start: components made during the phase act next frame.
    const std::size_t n = list.components.size();
    for (std::size_t i = 0; i < n; ++i)
        if (list.live[i]) f(list.components[i]);
}

// Each entry is read and tested at its turn, so a component disabled by an earlier callback is
// skipped. The list may grow during the walk but must not shrink, as the count is taken once.
template <class F>
void ForEachActive(F&& f) {
    const auto& list = ObjectLifetime::Components();
    // Walk by index over the count at the start: components made during the phase act next frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->HasStarted() && c->isActiveAndEnabled()) f(c);
    }
}
}  // namespace

void Application::AddPhaseHook(FramePhase phase, Hook hook) {
    auto& v = Hooks()[static_cast<std::size_t>(phase)];
    if (std::find(v.begin(), v.end(), hook) == v.end()) v.push_back(hook);
}

void Application::AddPhaseHookFirst(FramePhase phase, Hook hook) {
    auto& v = Hooks()[static_cast<std::size_t>(phase)];
    if (std::find(v.begin(), v.end(), hook) == v.end()) v.insert(v.begin(), hook);
}

void Application::RemovePhaseHook(FramePhase phase, Hook hook) {
    auto& v = Hooks()[static_cast<std::size_t>(phase)];
    v.erase(std::remove(v.begin(), v.end(), hook), v.end());
}

void Application::AddResetHook(ResetStage stage, Hook hook) {
    auto& v = ResetHooks()[static_cast<std::size_t>(stage)];
    if (std::find(v.begin(), v.end(), hook) == v.end()) v.push_back(hook);
}

void Application::RunHooks(FramePhase phase) {
    // Phases without component work rely on this line alone to set the current phase.
    _phase = phase;
    const auto& v = Hooks()[static_cast<std::size_t>(phase)];
    // The size is read again each time, so a hook added to this phase by a running hook still runs
    // in the same pass.
    for (std::size_t i = 0; i < v.size(); ++i) InvokeGuarded([&] { v[i](); });
}

void Application::RunFrame(float dt) {
    _inFrame = true;
    Time::BeginFrame(dt);
    EnterPhase(FramePhase::Input);
    DeliverApplicationEvents();
    RunHooks(FramePhase::Input);

    EnterPhase(FramePhase::Start);
    ObjectLifetime::RunStartPhase();
    RunHooks(FramePhase::Start);

    EnterPhase(FramePhase::Update);
    ForEachListed(ObjectLifetime::UpdateList(), [](Component* c) { InvokeGuarded([&] { c->Update(); }); });
    RunHooks(FramePhase::Update);

    EnterPhase(FramePhase::Tasks);
    RunHooks(FramePhase::Tasks);
    EnterPhase(FramePhase::Tweens);
    RunHooks(FramePhase::Tweens);
    EnterPhase(FramePhase::Triggers);
    RunHooks(FramePhase::Triggers);

    EnterPhase(FramePhase::LateUpdate);
    ForEachListed(ObjectLifetime::LateUpdateList(), [](Component* c) { InvokeGuarded([&] { c->LateUpdate(); }); });
    RunHooks(FramePhase::LateUpdate);

    EnterPhase(FramePhase::Render);
    RunHooks(FramePhase::Render);

    EnterPhase(FramePhase::EndOfFrame);
    ObjectLifetime::ProcessDestroyQueue();
    SceneManager::ProcessPendingLoads();
    ObjectLifetime::ProcessDestroyQueue();
    RunHooks(FramePhase::EndOfFrame);
    ObjectLifetime::CompactComponents();
    _inFrame = false;
    if (_phaseObserver) _phaseObserver(FramePhase::Count);
}

void Application::SendApplicationPause(bool paused) { PendingAppEvents().push_back({true, paused}); }

void Application::SendApplicationFocus(bool focused) { PendingAppEvents().push_back({false, focused}); }

void Application::DeliverApplicationEvents() {
    auto& pending = PendingAppEvents();
    // Index walk: a handler may send another change, which then waits for the next frame.
    const std::size_t n = pending.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because a handler that sends another change may reallocate the list.
        const AppEvent e = pending[i];
        if (e.isPause)
            ForEachActive([&](Component* c) { InvokeGuarded([&] { c->OnApplicationPause(e.value); }); });
        else
            ForEachActive([&](Component* c) { InvokeGuarded([&] { c->OnApplicationFocus(e.value); }); });
    }
    // Removes only the delivered events: with two pending and one sent by a handler, the list
    // holds three and keeps the last.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n));
}

void Application::ResetWorld() {
    _platform = RuntimePlatform::Desktop;
    for (std::size_t stage = 0; stage < static_cast<std::size_t>(ResetStage::ObjectInstances); ++stage)
        RunResets(static_cast<ResetStage>(stage));
    PendingAppEvents().clear();
    SceneManager::ResetForTests();
    ObjectLifetime::ProcessDestroyQueue();
    ObjectLifetime::ResetForTests();
    Time::Reset();
    Random::ClearScript();
    Random::InitState(0);
    _inFrame = false;
    _phase = FramePhase::EndOfFrame;
    _targetFrameRate = -1;
    _vSyncCount = 1;
    RunResets(ResetStage::ObjectInstances);
}

}  // namespace Engine
