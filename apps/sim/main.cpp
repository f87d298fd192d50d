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
// "tasks_writes" counts the stored mission list's writes: in all, and in the warm frames.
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
#include "Services/Tasks/TaskManager.h"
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

// Accepts the text only if strtod used all of it: 12x stops at the x and an empty string leaves
// end at the start, so both are refused. out is overwritten even on failure.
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

// Frame costs as a histogram of fixed size, so that the tool's own records do not grow with the
// number of frames (hours of runs in a row measure the game's memory, not the tool's): 0.05 us
// steps up to 200 us, 1 us steps up to 100 ms, and the rest in the last bin.
class CostHistogram {
public:
    CostHistogram() : _bins(kFineBins + kCoarseBins + 1, 0) {}
    void Add(double us) {
        ++_count;
        _sum += us;
        _max = std::max(_max, us);
        ++_bins[BinOf(us)];
    }
    long Count() const { return _count; }
    double Mean() const { return _count ? _sum / static_cast<double>(_count) : 0; }
    double Max() const { return _max; }
    // The value at rank p of the costs, to the bin's width.
    double Percentile(double p) const {
        if (_count == 0) return 0;
        const auto rank = static_cast<long>(p * static_cast<double>(_count - 1) + 0.5);
        long seen = 0;
        for (std::size_t i = 0; i < _bins.size(); ++i) {
            seen += _bins[i];
            if (seen > rank) return std::min(_max, ValueOf(i));
        }
        return _max;
    }

private:
    static constexpr std::size_t kFineBins = 4000;    // 0.05 us each, to 200 us
    static constexpr std::size_t kCoarseBins = 99800; // 1 us each, to 100 ms
    static std::size_t BinOf(double us) {
        if (!(us >= 0)) return 0;
        if (us < 200) return static_cast<std::size_t>(us / 0.05);
        const auto coarse = static_cast<std::size_t>(us - 200);
        return kFineBins + std::min(coarse, kCoarseBins);
    }
    // The middle of a bin.
    static double ValueOf(std::size_t bin) {
        if (bin < kFineBins) return (static_cast<double>(bin) + 0.5) * 0.05;
        return 200 + static_cast<double>(bin - kFineBins) + 0.5;
    }

    std::vector<std::uint32_t> _bins;
    long _count = 0;
    double _sum = 0;
    double _max = 0;
};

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
    CostHistogram costs;
    long warmCounted = 0;
    double warmAllocationSum = 0;
    double allocMax = 0;
    std::size_t next = 0;
    long poolCopiesAtWarm = -1;
    long tasksWritesAtWarm = 0;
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

        if (frame == warmFrames) {
            poolCopiesAtWarm = run.PoolCopies();
            tasksWritesAtWarm = TulverminkRemaster::Services::Tasks::TaskManager::SaveCount();
        }
        profile.BeginFrame(frame, frame >= warmFrames);
        const std::uint64_t allocationsBefore = Tools::AllocationCount();
        const auto before = std::chrono::steady_clock::now();
        Engine::Application::RunFrame(static_cast<float>(dt));
        const auto after = std::chrono::steady_clock::now();
        costs.Add(std::chrono::duration<double, std::micro>(after - before).count());
        if (frame >= warmFrames) {
            const auto count = static_cast<double>(Tools::AllocationCount() - allocationsBefore);
            ++warmCounted;
            warmAllocationSum += count;
            allocMax = std::max(allocMax, count);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    series.Finish(run, frame);
    // Saved before the figures are printed, so that its failures are counted with the rest.
    std::string saveFailure;
    const bool saved = run.FinalSave(saveFailure);

    const double mean = costs.Mean();
    const double allocMean = warmCounted ? warmAllocationSum / static_cast<double>(warmCounted) : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Over several runs the figures are their totals, as the frame count is.
    const SimFigures f = opt.runs > 1 ? series.Totals() : run.Figures();
    const long poolCopies = poolCopiesAtWarm < 0 ? 0 : run.PoolCopies() - poolCopiesAtWarm;

    const long tasksWrites = TulverminkRemaster::Services::Tasks::TaskManager::SaveCount();

    // Shutdown logs too (a failed save is tried once more): it is counted before the figures go out.
    run.Close();
    std::printf(
        "{\"frames\": %ld, \"simulated_seconds\": %.3f, \"wall_seconds\": %.3f, \"score\": %d, \"coins\": %d, "
        "\"gems\": %d, \"deaths\": %d, \"continues\": %d, \"distance\": %.2f, "
        "\"frame_cost_us\": {\"mean\": %.1f, \"p50\": %.1f, \"p90\": %.1f, \"p99\": %.1f, \"max\": %.1f}, "
        "\"allocations_per_warm_frame\": {\"mean\": %.3f, \"max\": %.0f}, \"peak_memory_kb\": %ld, "
        "\"pool_copies_after_warmup\": %ld, \"startup\": {\"frames\": %ld, \"max_frame_us\": %.1f}, "
        "\"tasks_writes\": {\"total\": %ld, \"warm\": %ld}%s, %s"
        "\"errors\": %ld, \"warnings\": %ld}\n",
        frame, static_cast<double>(frame) * dt, wall, f.score, f.coins, f.gems, f.deaths, f.continues, f.distance,
        mean, costs.Percentile(0.5), costs.Percentile(0.9), costs.Percentile(0.99), costs.Max(), allocMean, allocMax,
        static_cast<long>(usage.ru_maxrss), poolCopies, run.StartupFrames(), run.StartupMaxFrameUs(),
        tasksWrites, tasksWrites - tasksWritesAtWarm, profile.JsonMembers().c_str(), series.JsonMembers().c_str(), run.ErrorCount(),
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
