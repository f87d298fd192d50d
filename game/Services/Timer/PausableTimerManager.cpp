/*
 * Runs countdowns from a pool of records addressed by slot and generation. AddNewTimer fills a
 * slot and lists it, Update advances the listed timers through PausableTimer::AddTime, and Drop
 * kills a timer by raising its generation, leaving the list entry behind for Sweep. Handles and
 * manager share these records and look them up with Find instead of storing pointers. _walkDepth
 * is above zero while Update walks the list or a callback runs, and holds sweeps back. Until
 * Initialize has run, no timer is accepted.
 */
#include "Services/Timer/PausableTimerManager.h"

#include <exception>

#include "General/SingletonRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace TulverminkRemaster::Services {

void PausableTimerManager::Initialize() {
    RegisterInstance(this);
    // A fresh list: dropped timers never fire and their handles go dead.
    for (const Entry& e : _pausableTimers) Drop(e.slot);
    _pausableTimers.clear();
    _pausableTimers.reserve(64);
    _records.reserve(64);
    _free.reserve(64);
    _initialized = true;
    if (gameObject() && !gameObject()->transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// The pointer goes into _records, so it holds only until AddNewTimer grows the pool; fetch it
// again after running a callback. With slot 3 now at generation 2, an old handle {3, 1} gets null
// even if the slot has a new timer.
PausableTimerManager::Record* PausableTimerManager::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _records.size() || _records[slot].generation != generation) return nullptr;
    return &_records[slot];
}

const PausableTimerManager::Record* PausableTimerManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _records.size() || _records[slot].generation != generation) return nullptr;
    return &_records[slot];
}

void PausableTimerManager::Drop(std::uint32_t slot) {
    Record& r = _records[slot];
    ++r.generation;  // every handle to it goes dead at once
    r.onTimerEnd = nullptr;
    // The list entry is swept later; the slot is reused only after that.
}

PausableTimer PausableTimerManager::AddNewTimer(std::function<void()> action, float duration) {
    return AddNewTimer(std::move(action), duration, nullptr);
}

PausableTimer PausableTimerManager::AddNewTimer(std::function<void()> action, float duration,
                                                const Engine::Object* owner) {
    // The action is discarded unfired, and the empty handle reads as finished and not valid.
    if (!_initialized) {
        Engine::Debug::LogError("PausableTimerManager used before Initialize");
        return {};
    }
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    // Taken after emplace_back, which may move the records. The generation stays as Drop left it,
    // since resetting it would revive old handles to a reused slot.
    Record& r = _records[slot];
    r.onTimerEnd = std::move(action);
    r.duration = duration;
    r.currentTime = 0;
    r.isPaused = false;
    r.isFinished = false;
    r.hasOwner = owner != nullptr;
    r.owner = owner ? owner->GetHandle() : Engine::ObjectHandle{};
    _pausableTimers.push_back({slot, r.generation});
    return PausableTimer(Engine::Ref<PausableTimerManager>(this), slot, r.generation);
}

void PausableTimerManager::RemoveTimer(const PausableTimer& timer) {
    // A slot number means something only within its own manager, so a default handle or one from
    // another manager is turned away.
    if (timer._manager.Get() != this) return;
    if (Find(timer._slot, timer._generation)) Drop(timer._slot);
    Sweep();
}

void PausableTimerManager::PauseAllTimers() {
    for (const Entry& e : _pausableTimers)
        if (Record* r = Find(e.slot, e.generation)) r->isPaused = true;
}

void PausableTimerManager::ResumeAllTimers() {
    for (const Entry& e : _pausableTimers)
        if (Record* r = Find(e.slot, e.generation)) r->isPaused = false;
}

void PausableTimerManager::ResetSystem() {
    for (const Entry& e : _pausableTimers)
        if (Find(e.slot, e.generation)) Drop(e.slot);
    Sweep();
}

// Entries dropped during a walk are still listed, so only those with a matching generation count;
// paused timers count too.
int PausableTimerManager::TimerCount() const {
    int n = 0;
    for (const Entry& e : _pausableTimers) n += Find(e.slot, e.generation) ? 1 : 0;
    return n;
}

void PausableTimerManager::Sweep() {
    // Compacting now would shift entries under Update's index and let a slot be reused in the
    // middle of the walk. Update sweeps at its end instead.
    if (_walkDepth > 0) return;
    // List order is kept: live A, dead B, live C becomes A, C, and B's slot goes to _free.
    std::size_t out = 0;
    for (std::size_t i = 0; i < _pausableTimers.size(); ++i) {
        const Entry e = _pausableTimers[i];
        if (Find(e.slot, e.generation))
            _pausableTimers[out++] = e;
        else
            _free.push_back(e.slot);
    }
    _pausableTimers.resize(out);
}

void PausableTimerManager::Update() {
    if (!_initialized) return;
    const float dt = Engine::Time::deltaTime();
    // Mark and sweep: callbacks may add, remove or reset timers while we walk. Timers added now
    // join the end and first advance next frame; removed ones neither advance nor fire.
    ++_walkDepth;
    const std::size_t count = _pausableTimers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a callback that adds a timer may reallocate the list.
        const Entry e = _pausableTimers[i];
        Record* r = Find(e.slot, e.generation);
        if (!r) continue;
        // Comes before the pause check, so a paused timer whose owner is gone is dropped as well.
        if (r->hasOwner && !Engine::Object::IsAlive(r->owner)) {
            Drop(e.slot);
            continue;
        }
        if (r->isPaused) continue;
        PausableTimer handle(Engine::Ref<PausableTimerManager>(this), e.slot, e.generation);
        try {
            // A timer of 1.0 fed steps of 0.4 reaches 0.4, 0.8 and 1.2 and fires on the third; the
            // surplus 0.2 is not carried over.
            handle.AddTime(dt);
        } catch (const std::exception& ex) {
            // A throwing callback still counts as fired: it must not fire again every frame.
            Engine::Debug::LogError(ex.what());
            if (Find(e.slot, e.generation)) Drop(e.slot);
            continue;
        } catch (...) {
            Engine::Debug::LogError("Timer callback failed");
            if (Find(e.slot, e.generation)) Drop(e.slot);
            continue;
        }
        Record* after = Find(e.slot, e.generation);
        if (after && after->isFinished) Drop(e.slot);
    }
    --_walkDepth;
    Sweep();
}

// ---- the handle ----

void PausableTimer::Pause() {
    if (auto* m = _manager.Get())
        if (auto* r = m->Find(_slot, _generation)) r->isPaused = true;
}

void PausableTimer::Resume() {
    if (auto* m = _manager.Get())
        if (auto* r = m->Find(_slot, _generation)) r->isPaused = false;
}

void PausableTimer::AddTime(float time) {
    auto* m = _manager.Get();
    if (!m) return;
    auto* r = m->Find(_slot, _generation);
    if (!r || r->isPaused || r->isFinished) return;
    r->currentTime += time;
    if (r->duration <= r->currentTime) {
        // The callable moves out before it runs: it fires once, and it may add timers (growing the
        // pool under it) or remove its own. Sweeps wait until it returns.
        if (r->onTimerEnd) {
            std::function<void()> cb = std::move(r->onTimerEnd);
            r->onTimerEnd = nullptr;
            ++m->_walkDepth;
            // Undoes the increment even when the callback throws; a depth stuck above zero would
            // stop sweeping for good.
            struct Leave {
                PausableTimerManager* m;
                ~Leave() { --m->_walkDepth; }
            } leave{m};
            cb();
        }
        // The callback may have grown the pool, leaving r dangling, or removed this timer, so the
        // record is looked up again. A throwing callback never gets here; in that case Update's
        // catch drops the timer.
        if (auto* again = m->Find(_slot, _generation)) again->isFinished = true;
    }
}

bool PausableTimer::IsPaused() const {
    auto* m = _manager.Get();
    auto* r = m ? m->Find(_slot, _generation) : nullptr;
    return r && r->isPaused;
}

bool PausableTimer::IsFinished() const {
    auto* m = _manager.Get();
    auto* r = m ? m->Find(_slot, _generation) : nullptr;
    return !r || r->isFinished;
}

bool PausableTimer::IsValid() const {
    auto* m = _manager.Get();
    return m && m->Find(_slot, _generation) != nullptr;
}

float PausableTimer::CurrentTime() const {
    auto* m = _manager.Get();
    auto* r = m ? m->Find(_slot, _generation) : nullptr;
    return r ? r->currentTime : 0.0f;
}

float PausableTimer::Duration() const {
    auto* m = _manager.Get();
    auto* r = m ? m->Find(_slot, _generation) : nullptr;
    return r ? r->duration : 0.0f;
}

}  // namespace TulverminkRemaster::Services
