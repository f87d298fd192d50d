#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace TulverminkRemaster::Sim {

// Where a frame's time and heap allocations go, phase by phase, from the application's phase
// observer. One profile is installed at a time; it reads the steady clock and the allocation
// counter as each phase begins.
class FrameProfile {
public:
    static constexpr std::size_t kPhases = static_cast<std::size_t>(Engine::FramePhase::Count);

    struct PhaseFigures {
        double totalUs = 0;
        double maxUs = 0;
    };

    FrameProfile() = default;
    ~FrameProfile() { Uninstall(); }
    FrameProfile(const FrameProfile&) = delete;
    FrameProfile& operator=(const FrameProfile&) = delete;

    void Install();
    void Uninstall();
    // Room for the whole frame costs of `frames` frames, so recording them allocates nothing.
    void Reserve(std::size_t frames) { _frameCostsUs.reserve(frames); }
    // The next frame's number, and whether its allocations count (warm frames only).
    void BeginFrame(long frame, bool countAllocations);

    // Each frame's cost from the start of its input phase to its end, in µs.
    const std::vector<double>& FrameCostsUs() const { return _frameCostsUs; }
    double MeanFrameCostUs() const;
    double MaxFrameCostUs() const;
    // The value at fraction `p` (0-1) of the sorted costs; 0 without frames.
    static double Percentile(std::vector<double> values, double p);

    long Frames() const { return _frames; }
    const std::array<PhaseFigures, kPhases>& Phases() const { return _phases; }
    long AllocatingFrames() const { return _allocatingFrames; }
    std::uint64_t LargestAllocationCount() const { return _largestCount; }
    long LargestAllocationFrame() const { return _largestFrame; }
    Engine::FramePhase LargestAllocationPhase() const { return _largestPhase; }

    // ,"phase_cost_us": {...}, "allocating_warm_frames": N, "largest_allocation": {...}
    // (a leading comma, to follow the other members of an object).
    std::string JsonMembers() const;
    static const char* PhaseName(Engine::FramePhase phase);

private:
    static void Observe(Engine::FramePhase phase);
    void OnPhase(Engine::FramePhase phase);

    std::array<PhaseFigures, kPhases> _phases{};
    long _frames = 0;
    long _frame = 0;
    bool _countAllocations = false;
    bool _frameAllocated = false;
    long _allocatingFrames = 0;
    std::uint64_t _largestCount = 0;
    long _largestFrame = -1;
    Engine::FramePhase _largestPhase = Engine::FramePhase::Count;

    Engine::FramePhase _current = Engine::FramePhase::Count;
    std::int64_t _phaseStartNs = 0;
    std::int64_t _frameStartNs = 0;
    std::vector<double> _frameCostsUs;
    std::uint64_t _phaseStartAllocations = 0;
};

}  // namespace TulverminkRemaster::Sim
