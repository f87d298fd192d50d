// One frame of a busy world: a few thousand components, tweens, timers, tasks and routines.
// Reports the cost per frame and the heap allocations per warm frame (target: 0).
//
//   frame_bench [--frames N] [--warmup N] [--components N] [--check-allocations]
//
// With --check-allocations it exits with status 1 when any warm frame allocated.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AllocationCounter.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "GlobalData.h"
#include "Services/Timer/PausableTimerManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/Engine.h"
#include "engine/task/Async.h"
#include "engine/tween/Tweens.h"

using namespace Engine;
using namespace TulverminkRemaster;

namespace {

// Fills a world with components, timers, tweens and coroutines that keep themselves busy, then
// steps it at a fixed 1/60 s and measures each step. The load is set up once and re-arms or loops
// by itself, so the measured loop only adds a delayed action now and then. Warm-up frames run the
// same path but are not recorded. Time and allocation count are taken around RunFrame alone, then
// summed up as one JSON object on stdout, with messages on stderr.
struct Options {
    int frames = 3000;
    int warmup = 120;
    int components = 3000;
    bool checkAllocations = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without a value, keeps its default; atoi turns text that is not a
        // number into 0.
        auto next = [&](int& out) {
            if (i + 1 < argc) out = std::atoi(argv[++i]);
        };
        if (!std::strcmp(argv[i], "--frames")) next(o.frames);
        else if (!std::strcmp(argv[i], "--warmup")) next(o.warmup);
        else if (!std::strcmp(argv[i], "--components")) next(o.components);
        else if (!std::strcmp(argv[i], "--check-allocations")) o.checkAllocations = true;
        else std::fprintf(stderr, "unknown argument %s\n", argv[i]);
    }
    return o;
}

// A component that does a little transform work each frame, as scenery spinners and followers do.
class Spinner : public Component {
public:
    void Update() override { transform()->Rotate({0, 90.0f * Time::deltaTime(), 0}); }
    void LateUpdate() override {
        Vector3 p = transform()->localPosition();
        p.z += Time::deltaTime();
        transform()->SetLocalPosition(p);
    }
};

// Re-arms its own timer every time it fires, like the character's repeated jumps and crouches.
class TimerUser : public Component {
public:
    void Start() override { Arm(); }
    // Each firing adds one new timer, so a component keeps one pending. The slot spreads the
    // delays from 0.05 to 0.11 s (slot 9 gives 0.07), so they do not all fire together. The
    // callback holds a bare this, so the component must be alive when it fires; nothing here
    // destroys one before the final reset.
    void Arm() {
        auto* timers = Services::PausableTimerManager::Instance();
        timers->AddNewTimer([this] { Arm(); }, 0.05f + 0.01f * static_cast<float>(GetHandle().slot % 7));
    }
};

// A streaming-style routine: one step per frame, a timed pause now and then.
Task<> Stepper(Component& owner, int period) {
    (void)owner;
    for (int i = 0;; ++i) {
        // The period must not be 0. With a period of 5 the routine starts with the timed pause,
        // then takes four single-frame steps before the next pause.
        if (i % period == 0)
            co_await WaitSeconds(0.1);
        else
            co_await NextFrame();
    }
}

Task<> Child() { co_await NextFrame(); }

Task<> Parent(Component& owner) {
    (void)owner;
    // Each round starts a new Child and waits for it to finish, so nested coroutines are created
    // and torn down throughout the run, not just at set-up.
    for (;;) co_await Child();
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    Debug::SetConsoleEnabled(false);
    Application::ResetWorld();
    if (!GlobalData::LoadAndInitialize()) {
        std::fprintf(stderr, "frame_bench: could not load GlobalData\n");
        return 2;
    }

    auto* services = GameObject::Create("Services");
    // The services come first because TimerUser and the frame loop reach them through Instance().
    services->AddComponent<Services::PausableTimerManager>()->Initialize();
    services->AddComponent<Utilities::UtilitiesMono>()->Initialize();

    auto* run = GameObject::Create("Run");
    auto* speed = run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    auto* score = run->AddComponent<Gameplay::ScoreManager>();
    speed->Initialize();
    score->Initialize();
    speed->StartSystem();
    score->StartSystem();
    int lastScore = 0;
    // The handler writes into a local of main through a reference, so lastScore has to outlive the
    // frames that raise the event.
    Gameplay::ScoreManager::ScoreChanged.Subscribe(*score, [&](int s) { lastScore = s; });

    // At least one object; a negative count would otherwise become a huge size in the reserve
    // below.
    const int n = std::max(1, opt.components);
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Item");
        go->transform()->SetLocalPosition({static_cast<float>(i % 3), 0, static_cast<float>(i)});
        go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    // With the default 3000 components this gives 500 timer users; the next two loops add 1000
    // tweens and 1000 tasks, two for each object picked.
    for (int i = 0; i < n / 6; ++i) objects[static_cast<std::size_t>(i)]->AddComponent<TimerUser>();
    for (int i = 0; i < n / 6; ++i) {
        // Steps of 2 here and 3 below spread the load over different but overlapping objects. As i
        // stays below n / 6, neither product reaches n and no object is picked twice within a
        // loop.
        Transform* t = objects[static_cast<std::size_t>(i * 2 % n)]->transform();
        Tweens::LocalMoveY(t, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        Tweens::LocalScale(t, {1.2f, 1.2f, 1.2f}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < n / 6; ++i) {
        Component* owner = objects[static_cast<std::size_t>(i * 3 % n)]->GetComponent<Spinner>();
        // Periods run from 5 to 15, so the routines drift apart instead of pausing in step.
        Tasks::Run(*owner, Stepper(*owner, 5 + i % 11));
        Tasks::Run(*owner, Parent(*owner));
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> costs;
    std::vector<std::uint64_t> allocations;
    costs.reserve(static_cast<std::size_t>(opt.frames));
    allocations.reserve(static_cast<std::size_t>(opt.frames));
    const int total = opt.warmup + opt.frames;
    for (int f = 0; f < total; ++f) {
        // A delayed action now and then, as panels and animations ask for them.
        if (f % 30 == 0) Utilities::UtilitiesMono::Instance()->DoSomethingDelayed([] {}, 0.2f, run);
        // The counts are read outside the clock readings, so the time covers RunFrame alone. The
        // results are stored after both, which keeps the bookkeeping out of the figures.
        const std::uint64_t before = Tools::AllocationCount();
        const auto t0 = Clock::now();
        Application::RunFrame(1.0f / 60.0f);
        const auto t1 = Clock::now();
        const std::uint64_t after = Tools::AllocationCount();
        if (f >= opt.warmup) {
            costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            allocations.push_back(after - before);
        }
    }

    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        if (sorted.empty()) return 0.0;
        // Takes the sample at the rounded-down rank, without interpolating: for 3000 frames p99 is
        // index 2969 of the sorted costs.
        std::size_t i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return sorted[i];
    };
    double mean = 0;
    for (double c : costs) mean += c;
    mean /= costs.empty() ? 1.0 : static_cast<double>(costs.size());
    // allocTotal counts calls while allocFrames counts frames with at least one call: frames of 0,
    // 3 and 2 give 5 and 2.
    std::uint64_t allocTotal = 0, allocMax = 0, allocFrames = 0;
    for (std::uint64_t a : allocations) {
        allocTotal += a;
        allocMax = std::max(allocMax, a);
        allocFrames += a > 0 ? 1 : 0;
    }
    // Printed before the reset below, while the tweens, tasks and timers it counts are still
    // there.
    std::printf(
        "{\"frames\": %zu, \"components\": %d, \"tweens\": %d, \"tasks\": %zu, \"timers\": %d, "
        "\"frame_us\": {\"mean\": %.1f, \"p50\": %.1f, \"p90\": %.1f, \"p99\": %.1f, \"max\": %.1f}, "
        "\"allocations_per_warm_frame\": {\"mean\": %.3f, \"max\": %llu, \"frames_with_any\": %llu}, "
        "\"score\": %d}\n",
        costs.size(), n, Tweens::ActiveCount(), Tasks::PendingWaitCount(),
        Services::PausableTimerManager::Instance()->TimerCount(), mean, pct(0.5), pct(0.9), pct(0.99),
        sorted.empty() ? 0.0 : sorted.back(),
        costs.empty() ? 0.0 : static_cast<double>(allocTotal) / static_cast<double>(costs.size()),
        static_cast<unsigned long long>(allocMax), static_cast<unsigned long long>(allocFrames), lastScore);

    std::fflush(stdout);
    // Drop the endless tasks and tweens so the process ends clean.
    Application::ResetWorld();

    // Tests the total gathered in the loop, so allocations during the reset do not matter. Status
    // 1 means warm frames allocated; 2 is kept for a failed load.
    if (opt.checkAllocations && allocTotal > 0) {
        std::fprintf(stderr, "frame_bench: %llu warm frames allocated (%llu allocations in all)\n",
                     static_cast<unsigned long long>(allocFrames), static_cast<unsigned long long>(allocTotal));
        return 1;
    }
    return 0;
}
