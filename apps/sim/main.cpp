// The headless simulation: one run of the game driven by a script of timed actions or by the
// autopilot, at a fixed 1/60 s step, reporting one JSON object on stdout.
//
//   tulvermink-sim [--seconds S] [--seed N] [--input FILE] [--autopilot] [--data-dir DIR]
//                  [--warmup-seconds S] [--tutorial]
//   tulvermink-sim --backend-script FILE [--seed N] [--data-dir DIR]   (see BackendReplay.h)
//
// Without --tutorial the tutorial is stored as done before the run, so scripts and the
// autopilot drive a normal run.
//
// Exit status: 0 after a run, 2 for bad arguments or data that cannot be loaded.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Autopilot.h"
#include "BackendReplay.h"
#include "SimRun.h"
#include "SimScript.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using namespace TulverminkRemaster::Sim;

namespace {

struct Options {
    double seconds = 60;
    double warmupSeconds = -1;  // half the run, at most 120 s, unless given
    unsigned long long seed = 1;
    std::string input;
    bool autopilot = false;
    bool tutorial = false;
    std::string dataDir;
};

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (a == "--seconds" && hasValue && ParseNumber(argv[i + 1], number) && number > 0) {
            o.seconds = number;
            ++i;
        } else if (a == "--warmup-seconds" && hasValue && ParseNumber(argv[i + 1], number) && number >= 0) {
            o.warmupSeconds = number;
            ++i;
        } else if (a == "--seed" && hasValue && ParseNumber(argv[i + 1], number) && number >= 0) {
            o.seed = static_cast<unsigned long long>(number);
            ++i;
        } else if (a == "--input" && hasValue) {
            o.input = argv[++i];
        } else if (a == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
        } else if (a == "--tutorial") {
            o.tutorial = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else {
            error = "bad argument " + a;
            return false;
        }
    }
    if (o.warmupSeconds < 0) o.warmupSeconds = std::min(120.0, o.seconds / 2);
    return true;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = RunBackendReplayIfAsked(argc, argv)) return *status;
    Options opt;
    std::string error;
    if (!Parse(argc, argv, opt, error)) {
        std::fprintf(stderr, "tulvermink-sim: %s\n", error.c_str());
        return 2;
    }
    SimScript script;
    if (!opt.input.empty() && !SimScript::Load(opt.input, script, error)) {
        std::fprintf(stderr, "tulvermink-sim: %s\n", error.c_str());
        return 2;
    }

    SimRun run;
    if (!run.Start({opt.seed, opt.dataDir, opt.tutorial}, error)) {
        std::fprintf(stderr, "tulvermink-sim: %s\n", error.c_str());
        return 2;
    }

    Autopilot autopilot;
    const double dt = 1.0 / 60.0;
    const long frames = static_cast<long>(opt.seconds * 60.0 + 0.5);
    const long warmFrames = static_cast<long>(opt.warmupSeconds * 60.0 + 0.5);
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(frames));
    std::vector<double> warmAllocations;
    warmAllocations.reserve(static_cast<std::size_t>(frames));
    std::size_t next = 0;
    long poolCopiesAtWarm = -1;
    const auto wallStart = std::chrono::steady_clock::now();
    long frame = 0;
    for (; frame < frames && !run.Ended(); ++frame) {
        const double t = static_cast<double>(frame) * dt;
        while (next < script.steps.size() && script.steps[next].time <= t) run.Apply(script.steps[next++].action);
        SimAction action;
        if (opt.autopilot && autopilot.Decide(run.Rig(), action)) run.Apply(action);
        if (opt.autopilot && run.WaitingForContinue()) run.Apply(SimAction::ContinueAd);

        if (frame == warmFrames) poolCopiesAtWarm = run.PoolCopies();
        const std::uint64_t allocationsBefore = TestSupport::AllocationCount();
        const auto before = std::chrono::steady_clock::now();
        Engine::Application::RunFrame(static_cast<float>(dt));
        const auto after = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::micro>(after - before).count());
        if (frame >= warmFrames)
            warmAllocations.push_back(static_cast<double>(TestSupport::AllocationCount() - allocationsBefore));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    double mean = 0;
    for (double c : costs) mean += c;
    mean = costs.empty() ? 0 : mean / static_cast<double>(costs.size());
    double allocMean = 0;
    double allocMax = 0;
    for (double a : warmAllocations) {
        allocMean += a;
        allocMax = std::max(allocMax, a);
    }
    allocMean = warmAllocations.empty() ? 0 : allocMean / static_cast<double>(warmAllocations.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const SimFigures f = run.Figures();
    const long poolCopies = poolCopiesAtWarm < 0 ? 0 : run.PoolCopies() - poolCopiesAtWarm;

    std::printf(
        "{\"frames\": %ld, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f, \"score\": %d, \"coins\": %d, "
        "\"gems\": %d, \"deaths\": %d, \"continues\": %d, \"distance\": %.2f, "
        "\"frame_cost_us\": {\"mean\": %.1f, \"p50\": %.1f, \"p90\": %.1f, \"p99\": %.1f, \"max\": %.1f}, "
        "\"allocations_per_warm_frame\": {\"mean\": %.3f, \"max\": %.0f}, \"peak_memory_kb\": %ld, "
        "\"pool_copies_after_warmup\": %ld, \"errors\": %ld}\n",
        frame, static_cast<double>(frame) * dt, wall, f.score, f.coins, f.gems, f.deaths, f.continues, f.distance,
        mean, Percentile(costs, 0.5), Percentile(costs, 0.9), Percentile(costs, 0.99),
        costs.empty() ? 0.0 : *std::max_element(costs.begin(), costs.end()), allocMean, allocMax,
        static_cast<long>(usage.ru_maxrss), poolCopies, run.ErrorCount());
    return 0;
}
