/*
 * Splits a frame's time and heap allocations among its phases by taking the difference between
 * successive phase notices. The engine's static callback reaches the installed profile, where each
 * notice closes the phase before it and opens its own; Count closes the frame. BeginFrame goes
 * before the frame it labels, since the notices carry no frame number. The totals are read at the
 * end as JSON members.
 */
#include "FrameProfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "AllocationCounter.h"

namespace TulverminkRemaster::Sim {

namespace {
// The observer is a static function with no context argument, so this pointer leads it to the
// instance. It does not own the profile.
FrameProfile* g_installed = nullptr;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

const char* FrameProfile::PhaseName(Engine::FramePhase phase) {
    switch (phase) {
        case Engine::FramePhase::Input: return "input";
        case Engine::FramePhase::Start: return "start";
        case Engine::FramePhase::Update: return "update";
        case Engine::FramePhase::Tasks: return "tasks";
        case Engine::FramePhase::Tweens: return "tweens";
        case Engine::FramePhase::Triggers: return "triggers";
        case Engine::FramePhase::LateUpdate: return "late_update";
        case Engine::FramePhase::Render: return "render";
        case Engine::FramePhase::EndOfFrame: return "end_of_frame";
        case Engine::FramePhase::Count: break;
    }
    return "none";
}

void FrameProfile::Install() {
    g_installed = this;
    Engine::Application::SetPhaseObserver(&Observe);
}

void FrameProfile::Uninstall() {
    // The destructor comes through here too, so a profile that another has since replaced must
    // leave the newer one's observer in place.
    if (g_installed != this) return;
    g_installed = nullptr;
    Engine::Application::SetPhaseObserver(nullptr);
}

void FrameProfile::BeginFrame(long frame, bool countAllocations) {
    _frame = frame;
    _countAllocations = countAllocations;
    _frameAllocated = false;
    // With Count as the current phase, the frame's first notice has nothing to close, even if the
    // previous frame never reached its end.
    _current = Engine::FramePhase::Count;
}

void FrameProfile::Observe(Engine::FramePhase phase) {
    if (g_installed) g_installed->OnPhase(phase);
}

void FrameProfile::OnPhase(Engine::FramePhase phase) {
    const std::uint64_t allocations = Tools::AllocationCount();
    const std::int64_t now = NowNs();
    if (_current != Engine::FramePhase::Count) {
        PhaseFigures& figures = _phases[static_cast<std::size_t>(_current)];
        const double us = static_cast<double>(now - _phaseStartNs) / 1000.0;
        figures.totalUs += us;
        figures.maxUs = std::max(figures.maxUs, us);
        // If the counter stood at 1000 when Update began and reads 1007 now, Update is charged 7.
        // Times are summed for cold frames too; only allocations wait for warm ones.
        const std::uint64_t count = allocations - _phaseStartAllocations;
        if (_countAllocations && count > 0) {
            _frameAllocated = true;
            // Strictly greater, so on a tie the earliest frame and phase are kept.
            if (count > _largestCount) {
                _largestCount = count;
                _largestFrame = _frame;
                _largestPhase = _current;
            }
        }
    }
    if (phase == Engine::FramePhase::Input) _frameStartNs = now;
    _current = phase;
    if (phase == Engine::FramePhase::Count) {
        // Growing the vector here would allocate inside the measured frame, so costs beyond the
        // reserved room are dropped, and without Reserve none are kept. The frame count below
        // still advances.
        if (_frameCostsUs.size() < _frameCostsUs.capacity())
            _frameCostsUs.push_back(static_cast<double>(now - _frameStartNs) / 1000.0);
        ++_frames;
        if (_frameAllocated) ++_allocatingFrames;
        return;
    }
    // Read again after the bookkeeping, so that its own cost is not charged to the next phase.
    _phaseStartAllocations = Tools::AllocationCount();
    _phaseStartNs = NowNs();
}

double FrameProfile::MeanFrameCostUs() const {
    double sum = 0;
    for (double c : _frameCostsUs) sum += c;
    return _frameCostsUs.empty() ? 0 : sum / static_cast<double>(_frameCostsUs.size());
}

double FrameProfile::MaxFrameCostUs() const {
    return _frameCostsUs.empty() ? 0 : *std::max_element(_frameCostsUs.begin(), _frameCostsUs.end());
}

double FrameProfile::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: with 5 values and p = 0.9, 0.9 * 4 + 0.5 = 4.1 gives index 4,
    // the largest.
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

std::string FrameProfile::JsonMembers() const {
    std::string out = ", \"phase_cost_us\": {";
    char buffer[160];
    for (std::size_t i = 0; i < kPhases; ++i) {
        // The mean is spread over all closed frames: 300 us in total over 4 frames prints 75.00,
        // even if the phase ran in only one of them.
        const double mean = _frames > 0 ? _phases[i].totalUs / static_cast<double>(_frames) : 0.0;
        std::snprintf(buffer, sizeof buffer, "%s\"%s\": {\"mean\": %.2f, \"max\": %.1f}", i == 0 ? "" : ", ",
                      PhaseName(static_cast<Engine::FramePhase>(i)), mean, _phases[i].maxUs);
        out += buffer;
    }
    std::snprintf(buffer, sizeof buffer,
                  "}, \"allocating_warm_frames\": %ld, \"largest_allocation\": {\"count\": %llu, \"frame\": %ld, "
                  "\"phase\": \"%s\"}",
                  _allocatingFrames, static_cast<unsigned long long>(_largestCount), _largestFrame,
                  _largestCount > 0 ? PhaseName(_largestPhase) : "none");
    out += buffer;
    return out;
}

}  // namespace TulverminkRemaster::Sim
