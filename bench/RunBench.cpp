// Frames of a warm run of the game: start-up's services on a fresh temporary data folder, the
// game scene, the autopilot at a fixed seed and fixed 1/60 s steps, continues taken with an ad,
// so the frames of deaths, continues and the end of the run are among those measured. Reports
// the frame cost (mean, p50, p90, p99, max), the cost of each phase (mean and max), the warm
// frames that allocated and the frame and phase of the largest allocation count.
//
//   run_bench [--seconds S] [--warmup-seconds S] [--seed N] [--check-allocations]
//
// With --check-allocations it exits with status 1 when any warm frame allocated. The times are
// only reported, never judged.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Autopilot.h"
#include "FrameProfile.h"
#include "SimRun.h"
#include "StorageTempFolder.h"
#include "engine/core/Application.h"

using namespace TulverminkRemaster::Sim;

namespace {

struct Options {
    double seconds = 600;
    double warmupSeconds = 120;
    unsigned long long seed = 11;
    bool checkAllocations = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seconds") && hasValue) o.seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--warmup-seconds") && hasValue) o.warmupSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && hasValue) o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--check-allocations")) o.checkAllocations = true;
        else std::fprintf(stderr, "unknown argument %s\n", argv[i]);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    TestSupport::StorageTempFolder folder;
    SimRun run;
    std::string error;
    if (!run.Start({opt.seed, folder.Path().string(), false}, error)) {
        std::fprintf(stderr, "run_bench: %s\n", error.c_str());
        return 1;
    }
    const long frames = static_cast<long>(opt.seconds * 60.0 + 0.5);
    const long warmFrames = static_cast<long>(opt.warmupSeconds * 60.0 + 0.5);
    Autopilot autopilot;
    FrameProfile profile;
    profile.Reserve(static_cast<std::size_t>(frames));
    profile.Install();
    long frame = 0;
    for (; frame < frames && !run.Ended(); ++frame) {
        SimAction action;
        if (autopilot.Decide(run.Rig(), action)) run.Apply(action);
        if (run.WaitingForContinue()) run.Apply(SimAction::ContinueAd);
        profile.BeginFrame(frame, frame >= warmFrames);
        Engine::Application::RunFrame(1.0f / 60.0f);
    }
    profile.Uninstall();

    const std::vector<double>& costs = profile.FrameCostsUs();
    const SimFigures f = run.Figures();
    std::printf(
        "{\"frames\": %ld, \"warmup_frames\": %ld, \"deaths\": %d, \"continues\": %d, "
        "\"frame_cost_us\": {\"mean\": %.2f, \"p50\": %.2f, \"p90\": %.2f, \"p99\": %.2f, \"max\": %.1f}%s, "
        "\"errors\": %ld}\n",
        frame, warmFrames, f.deaths, f.continues, profile.MeanFrameCostUs(), FrameProfile::Percentile(costs, 0.5),
        FrameProfile::Percentile(costs, 0.9), FrameProfile::Percentile(costs, 0.99), profile.MaxFrameCostUs(),
        profile.JsonMembers().c_str(), run.ErrorCount());
    if (run.ErrorCount() > 0) return 1;
    if (opt.checkAllocations && profile.AllocatingFrames() > 0) return 1;
    return 0;
}
