#pragma once
#include <cstdint>

namespace Engine {

// The phases of one frame, in the order they run.
enum class FramePhase : std::uint8_t {
    Input,       // this frame's touches and keys
    Start,       // Start for components enabled since the last frame
    Update,      // Update of every active component, in creation order
    Tasks,       // tasks and routines due this frame resume
    Tweens,      // tweens advance
    Triggers,    // new trigger overlaps raise their enter callbacks
    LateUpdate,  // LateUpdate of every active component
    Render,      // drawing (window only)
    EndOfFrame,  // deferred destruction, then scene switches
    Count
};

// The stages of Application::ResetWorld, in the order they run. Each module adds its reset to
// its stage when it first holds state; resets of one stage run in the order they were added and
// do not depend on each other.
enum class ResetStage : std::uint8_t {
    Tasks,         // the scheduler drops every waiting coroutine first, while what they hold works
    Network,       // the HTTP client: its thread stopped, its transport and warnings gone
    Content,       // loaded templates, the content loader, packs and labels
    Animation,     // animator definitions and the list of active animators
    Tweens,        // the tween pool
    Physics,       // colliders, trigger overlaps, the layer table
    Input,         // the input snapshot and its source, the screen size
    UI,            // canvases and the event system
    Localization,  // locales and string tables
    Storage,       // the data folder override
    Audio,         // audio sources, the sound backend and its log
    Services,      // the ad SDK, analytics, app events, the crash reporter, the telemetry folder
    Core,          // the caught-exception listener
    Game,          // the game's own process-wide state: caches and once-only warnings
    Other,         // resets added without a stage
    Instances,     // instance slots of plain objects (settings assets, services, generators)
    // Here the world goes: every scene and object, pending pause and focus events, time, random.
    ObjectInstances,  // instance slots of engine objects, their objects gone by now
    Count
};

// The platform the game runs on. This build is a desktop game; a test can pretend to be a phone
// for the paths that only a phone takes.
enum class RuntimePlatform : std::uint8_t { Desktop, IPhonePlayer, Android };

// The frame. RunFrame(dt) is the only clock: the window passes real time, tests and the
// simulation pass a fixed step. Engine modules plug their work into a phase with a hook.
class Application {
public:
    using Hook = void (*)();

    static void RunFrame(float dt);

    // Delivered to every active component, in update order and in the order sent, at the start of
    // the next frame (before its input phase).
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Adds a hook to a phase (once; adding the same hook again does nothing). Hooks of a phase run
    // in the order they were added. The Start, Update and LateUpdate phases run the components
    // first and the hooks after them; EndOfFrame runs hooks after destruction and scene switches.
    static void AddPhaseHook(FramePhase phase, Hook hook);
    // Adds a hook ahead of the phase's other hooks (once), for work the rest of the phase reads.
    static void AddPhaseHookFirst(FramePhase phase, Hook hook);
    static void RemovePhaseHook(FramePhase phase, Hook hook);
    // Adds a reset to its stage of ResetWorld (once; adding the same hook again does nothing).
    static void AddResetHook(ResetStage stage, Hook hook);
    // The same in the Other stage, before every object is destroyed.
    static void AddResetHook(Hook hook) { AddResetHook(ResetStage::Other, hook); }

    static bool InFrame() { return _inFrame; }
    static FramePhase CurrentPhase() { return _phase; }

    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static int vSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int n) { _vSyncCount = n; }

    // Called as each phase of a frame begins, and with FramePhase::Count when the frame is done;
    // for profiles and allocation reports. Null (the default) costs a compare per phase.
    using PhaseObserver = void (*)(FramePhase phase);
    static void SetPhaseObserver(PhaseObserver observer) { _phaseObserver = observer; }
    static RuntimePlatform Platform() { return _platform; }
    static void SetPlatformForTests(RuntimePlatform platform) { _platform = platform; }

    // Tears the world down for a fresh start (the next test, the next simulated run): the resets
    // of every stage in ResetStage order, with every scene and object destroyed and time and
    // random reset after the Instances stage.
    static void ResetWorld();
    // The tests' name for ResetWorld.
    static void ResetForTests() { ResetWorld(); }

private:
    static void RunHooks(FramePhase phase);
    static void EnterPhase(FramePhase phase) {
        _phase = phase;
        if (_phaseObserver) _phaseObserver(phase);
    }
    static void DeliverApplicationEvents();
    static inline bool _inFrame = false;
    static inline FramePhase _phase = FramePhase::EndOfFrame;
    static inline int _targetFrameRate = -1;
    static inline int _vSyncCount = 1;
    static inline PhaseObserver _phaseObserver = nullptr;
    static inline RuntimePlatform _platform = RuntimePlatform::Desktop;
};

}  // namespace Engine
