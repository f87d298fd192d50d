// The headless simulation: one run of the game driven by a script of timed actions or by the
// autopilot, at a fixed 1/60 s step, reporting one JSON object on stdout.
//
//   tulvermink-sim [--seconds S] [--seed N] [--input FILE] [--autopilot] [--data-dir DIR]
//                  [--warmup-seconds S] [--tutorial] [--runs N] [--map ID]
//
// --map runs the map with that id (default 9, the built-in map) through the map manager, with
// its content cache in the data folder; a map that does not become ready exits with status 2.
//   tulvermink-sim --backend-script FILE [--seed N] [--data-dir DIR]   (see BackendReplay.h)
//
// Without --tutorial the tutorial is stored as done before the run, so scripts and the
// autopilot drive a normal run. --runs N plays N runs in a row, each started from the end-of-run
// panel's play-again; --seconds then limits each run, and a script starts over with each run.
// "errors" and "warnings" count every line logged at those levels, each also shown on stderr.
//
// Exit status: 0 after the runs, 1 when the player's data could not be saved at the end or a
// run could not be started again (the reason on stderr), 2 for bad arguments or data that cannot
// be loaded.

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
#include "FrameProfile.h"
#include "RunSeries.h"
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
    int runs = 1;
    int map = 9;
};

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}

// --map ID: a whole, non-negative map id.
bool ParseMapOption(const std::string& a, int argc, char** argv, int& i, int& map) {
    if (a != "--map" || i + 1 >= argc) return false;
    char* end = nullptr;
    const long id = std::strtol(argv[i + 1], &end, 10);
    if (!end || *end != '\0' || end == argv[i + 1] || id < 0 || id > 1000) return false;
    map = static_cast<int>(id);
    ++i;
    return true;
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
        } else if (a == "--runs" && hasValue && ParseNumber(argv[i + 1], number) && number >= 1 &&
                   number <= 100000 && number == static_cast<int>(number)) {
            o.runs = static_cast<int>(number);
            ++i;
        } else if (a == "--tutorial") {
            o.tutorial = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (ParseMapOption(a, argc, argv, i, o.map)) {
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
    if (!run.Start({opt.seed, opt.dataDir, opt.tutorial, opt.map}, error)) {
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
    FrameProfile profile;
    profile.Install();
    const auto wallStart = std::chrono::steady_clock::now();
    long frame = 0;
    RunSeries series(opt.runs);
    for (; frame - series.RunStartFrame() < frames; ++frame) {
        if (run.Ended()) {
            if (!series.EndRun(run, frame)) break;
            next = 0;
        }
        const double t = static_cast<double>(frame - series.RunStartFrame()) * dt;
        while (next < script.steps.size() && script.steps[next].time <= t) run.Apply(script.steps[next++].action);
        SimAction action;
        if (opt.autopilot && autopilot.Decide(run.Rig(), action)) run.Apply(action);
        if (opt.autopilot && run.WaitingForContinue()) run.Apply(SimAction::ContinueAd);

        if (frame == warmFrames) poolCopiesAtWarm = run.PoolCopies();
        profile.BeginFrame(frame, frame >= warmFrames);
        const std::uint64_t allocationsBefore = TestSupport::AllocationCount();
        const auto before = std::chrono::steady_clock::now();
        Engine::Application::RunFrame(static_cast<float>(dt));
        const auto after = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::micro>(after - before).count());
        if (frame >= warmFrames)
            warmAllocations.push_back(static_cast<double>(TestSupport::AllocationCount() - allocationsBefore));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    series.Finish(run, frame);
    // Saved before the figures are printed, so that its failures are counted with the rest.
    std::string saveFailure;
    const bool saved = run.FinalSave(saveFailure);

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
    // Over several runs the figures are their totals, as the frame count is.
    const SimFigures f = opt.runs > 1 ? series.Totals() : run.Figures();
    const long poolCopies = poolCopiesAtWarm < 0 ? 0 : run.PoolCopies() - poolCopiesAtWarm;

    // Shutdown logs too (a failed save is tried once more): it is counted before the figures go out.
    run.Close();
    std::printf(
        "{\"frames\": %ld, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f, \"score\": %d, \"coins\": %d, "
        "\"gems\": %d, \"deaths\": %d, \"continues\": %d, \"distance\": %.2f, "
        "\"frame_cost_us\": {\"mean\": %.1f, \"p50\": %.1f, \"p90\": %.1f, \"p99\": %.1f, \"max\": %.1f}, "
        "\"allocations_per_warm_frame\": {\"mean\": %.3f, \"max\": %.0f}, \"peak_memory_kb\": %ld, "
        "\"pool_copies_after_warmup\": %ld%s, %s\"errors\": %ld, \"warnings\": %ld}\n",
        frame, static_cast<double>(frame) * dt, wall, f.score, f.coins, f.gems, f.deaths, f.continues, f.distance,
        mean, Percentile(costs, 0.5), Percentile(costs, 0.9), Percentile(costs, 0.99),
        costs.empty() ? 0.0 : *std::max_element(costs.begin(), costs.end()), allocMean, allocMax,
        static_cast<long>(usage.ru_maxrss), poolCopies, profile.JsonMembers().c_str(), series.JsonMembers().c_str(), run.ErrorCount(),
        run.WarningCount());
    if (!series.Failure().empty()) {
        std::fprintf(stderr, "tulvermink-sim: %s\n", series.Failure().c_str());
        return 1;
    }
    if (!saved) {
        std::fprintf(stderr, "tulvermink-sim: the final save failed: %s\n", saveFailure.c_str());
        return 1;
    }
    return 0;
}
