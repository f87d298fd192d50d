// Ten minutes of track streamed for a stand-in runner that moves along +z at the ramped speed
// (CharacterSettings move speed × the game-speed multiplier) and reports a grid step each time it
// enters a new cell. Reads the shipped map Map_Default and settings. Reports the cost per frame,
// the elements created after the warm-up (target: 0), the heap allocations per warm frame
// (target: 0), the errors logged and how far ahead of the runner the track stayed.
//
//   streaming_bench [--seconds S] [--warmup-seconds S] [--map NAME] [--check]
//
// With --check it exits with status 1 when an element was created or a frame allocated after the
// warm-up, when an error was logged, or when the built track fell behind the runner.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ICharacterGridStepSource.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "Gameplay/Tutorial/TutorialComponents.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"

using namespace Engine;
using namespace TulverminkRemaster;

namespace {

struct Options {
    double seconds = 600;
    // The speed ramps up over the first 100 s, and with it the sections live at once; the pools and
    // the recycled blocks are warm only after that.
    double warmupSeconds = 120;
    std::string map = "Map_Default";
    bool check = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        auto next = [&](double& out) {
            if (i + 1 < argc) out = std::atof(argv[++i]);
        };
        if (!std::strcmp(argv[i], "--seconds"))
            next(o.seconds);
        else if (!std::strcmp(argv[i], "--warmup-seconds"))
            next(o.warmupSeconds);
        else if (!std::strcmp(argv[i], "--map") && i + 1 < argc)
            o.map = argv[++i];
        else if (!std::strcmp(argv[i], "--check"))
            o.check = true;
        else
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
    }
    return o;
}

// Counts log lines without keeping them, so that it allocates nothing itself.
class CountingSink : public ILogSink {
public:
    CountingSink() { Debug::AddSink(this); }
    ~CountingSink() override { Debug::RemoveSink(this); }
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) {
            if (++errors == 1)
                std::fprintf(stderr, "streaming_bench: first error: %.*s\n", static_cast<int>(text.size()),
                             text.data());
        } else if (level == LogLevel::Warning) {
            ++warnings;
        } else if (text == "Force Spawn" || text == "Force Spawn Environment") {
            ++forced;
        }
    }
    long errors = 0;
    long warnings = 0;
    long forced = 0;
};

// Runs along +z at the speed the character would have, and reports every new grid cell.
class StandInRunner : public Component, public Gameplay::ICharacterGridStepSource {
public:
    Event<int>& CharacterStepIntoNewGrid() override { return _gridSteps; }

    void Update() override {
        const float speed = Gameplay::Character::CharacterSettings::Instance()->MoveSpeed() *
                            Gameplay::GameSpeedMultiplierCalculator::Instance()->GameSpeedMultiplier();
        _z += speed * Time::deltaTime();
        const int gridIndex = GlobalStaticData::Instance()->GetGridIndex(_z);
        if (gridIndex != _gridIndex) {
            _gridIndex = gridIndex;
            _gridSteps.Invoke(gridIndex);
        }
    }

    float Z() const { return _z; }
    int GridIndex() const { return _gridIndex; }

private:
    Event<int> _gridSteps;
    float _z = 0;
    int _gridIndex = 0;
};

std::size_t LiveElements() {
    return FindObjectsOfType<InGameLevelGeneration::Obstacle>(true).size() +
           FindObjectsOfType<InGameLevelGeneration::Money>(true).size() +
           FindObjectsOfType<InGameLevelGeneration::EnvironmentItem>(true).size() +
           FindObjectsOfType<InGameLevelGeneration::InfiniteEnvironmentItem>(true).size() +
           FindObjectsOfType<InGameLevelGeneration::OptimizedEnvironmentSectionVisuals>(true).size();
}

bool LoadSettings() {
    return General::ObjectInstantiater::LoadAndInitialize() && GlobalStaticData::LoadAndInitialize() &&
           GlobalData::LoadAndInitialize() && Gameplay::Character::CharacterSettings::LoadAndInitialize() &&
           Gameplay::SectionControllerSettings::LoadAndInitialize();
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    Debug::SetConsoleEnabled(false);
    Application::ResetWorld();
    CountingSink sink;
    InGameLevelGeneration::RegisterTrackComponents();
    Gameplay::Tutorial::RegisterTutorialComponents();
    if (!LoadSettings()) {
        std::fprintf(stderr, "streaming_bench: could not load the settings\n");
        return 2;
    }

    // The run's set-up, as the run initializer does it: the pools of every template of the map,
    // then the run systems; the tutorial counts as completed.
    const InGameLevelGeneration::MapFolderSectionLists lists(opt.map);
    if (lists.ObstacleSectionDatas().empty() || lists.EnvironmentSectionDatas().empty()) {
        std::fprintf(stderr, "streaming_bench: the map %s has no sections\n", opt.map.c_str());
        return 2;
    }
    auto* providers = new InGameLevelGeneration::TrackProviders();
    providers->Initialize();
    InGameLevelGeneration::SectionPools::CreateObjectPools(lists);

    const std::size_t elementsAtStart = LiveElements();
    auto* run = GameObject::Create("Run");
    auto* runner = run->AddComponent<StandInRunner>();
    auto* speed = run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    auto* sections = run->AddComponent<Gameplay::SectionController>();
    sections->SetSectionListSource(&lists);
    sections->SetCharacterGridStepSource(runner);
    speed->Initialize();
    sections->Initialize();
    speed->StartSystem();
    sections->StartSystem();

    constexpr float kDt = 1.0f / 60.0f;
    const int warmup = static_cast<int>(opt.warmupSeconds * 60.0);
    const int total = std::max(warmup + 1, static_cast<int>(opt.seconds * 60.0));
    using Clock = std::chrono::steady_clock;
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(total));
    std::uint64_t allocTotal = 0, allocMax = 0, allocFrames = 0;
    std::size_t elementsAtWarmup = 0;
    int minLeadCells = 1 << 30, minEnvironmentLeadCells = 1 << 30;
    std::size_t maxQueued = 0;
    long sectionsLaid = 0;
    int lastFrontier = sections->CurrentObstacleIndex();
    long errorsAtWarmup = 0;

    for (int f = 0; f < total; ++f) {
        if (f == warmup) {
            elementsAtWarmup = LiveElements();
            errorsAtWarmup = sink.errors;
        }
        const std::uint64_t before = Tools::AllocationCount();
        const auto t0 = Clock::now();
        Application::RunFrame(kDt);
        const auto t1 = Clock::now();
        const std::uint64_t allocated = Tools::AllocationCount() - before;
        if (sections->CurrentObstacleIndex() != lastFrontier) {
            ++sectionsLaid;
            lastFrontier = sections->CurrentObstacleIndex();
        }
        if (f < warmup) continue;
        costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        allocTotal += allocated;
        allocMax = std::max(allocMax, allocated);
        allocFrames += allocated > 0 ? 1 : 0;
        minLeadCells = std::min(minLeadCells, sections->CurrentObstacleIndex() - runner->GridIndex());
        minEnvironmentLeadCells =
            std::min(minEnvironmentLeadCells, sections->CurrentEnvironmentIndex() - runner->GridIndex());
        maxQueued = std::max(maxQueued, sections->QueuedGridStepCount());
    }
    const std::size_t elementsCreated = LiveElements() - elementsAtWarmup;

    std::vector<double> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
    };
    double mean = 0;
    for (double c : costs) mean += c;
    mean /= costs.empty() ? 1.0 : static_cast<double>(costs.size());
    std::printf(
        "{\"map\": \"%s\", \"frames\": %zu, \"distance\": %.1f, \"sections_laid\": %ld, \"live_elements\": %zu, "
        "\"frame_us\": {\"mean\": %.1f, \"p50\": %.1f, \"p99\": %.1f, \"max\": %.1f}, "
        "\"elements_created\": {\"during_warmup\": %zu, \"after_warmup\": %zu}, "
        "\"allocations_per_warm_frame\": {\"mean\": %.3f, \"max\": %llu, \"frames_with_any\": %llu}, "
        "\"min_lead_cells\": {\"obstacles\": %d, \"environment\": %d}, \"max_queued_steps\": %zu, "
        "\"forced_frames\": %ld, \"errors\": %ld, \"warnings\": %ld}\n",
        opt.map.c_str(), costs.size(), static_cast<double>(runner->Z()), sectionsLaid, LiveElements(), mean, pct(0.5),
        pct(0.99), sorted.empty() ? 0.0 : sorted.back(), elementsAtWarmup - elementsAtStart, elementsCreated,
        costs.empty() ? 0.0 : static_cast<double>(allocTotal) / static_cast<double>(costs.size()),
        static_cast<unsigned long long>(allocMax), static_cast<unsigned long long>(allocFrames), minLeadCells,
        minEnvironmentLeadCells, maxQueued, sink.forced, sink.errors, sink.warnings);
    std::fflush(stdout);

    Application::ResetWorld();
    delete providers;

    if (!opt.check) return 0;
    bool ok = true;
    if (elementsCreated > 0) {
        std::fprintf(stderr, "streaming_bench: %zu elements were created after the warm-up\n", elementsCreated);
        ok = false;
    }
    if (allocTotal > 0) {
        std::fprintf(stderr, "streaming_bench: %llu warm frames allocated (%llu allocations in all)\n",
                     static_cast<unsigned long long>(allocFrames), static_cast<unsigned long long>(allocTotal));
        ok = false;
    }
    if (sink.errors > 0) {
        std::fprintf(stderr, "streaming_bench: %ld errors were logged (%ld before the warm-up ended)\n", sink.errors,
                     errorsAtWarmup);
        ok = false;
    }
    if (minLeadCells <= 0 || minEnvironmentLeadCells <= 0) {
        std::fprintf(stderr, "streaming_bench: the built track fell behind the runner\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
