/*
 * Keeps one result per finished run and starts the next from the end panel. The caller's loop
 * calls EndRun when a run ends and leaves the loop on false, then calls Finish, which adds a
 * result only if a run was still open. Run lengths are differences of the caller's frame counter.
 */
#include "RunSeries.h"

#include <sys/resource.h>

#include <cstdio>

namespace TulverminkRemaster::Sim {

namespace {

// The peak is a high-water mark of the whole process and never falls, so a higher value after the
// last run means later runs needed more memory than the first.
long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long>(usage.ru_maxrss);
}

std::string FiguresJson(long frames, const SimFigures& f) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "\"frames\": %ld, \"simulated_seconds\": %.3f, \"score\": %d, \"coins\": %d, \"gems\": %d, "
                  "\"deaths\": %d, \"continues\": %d, \"distance\": %.2f",
                  frames, static_cast<double>(frames) / 60.0, f.score, f.coins, f.gems, f.deaths, f.continues,
                  f.distance);
    return buffer;
}

}  // namespace

void RunSeries::Finish(SimRun& run, long frame) {
    if (_inProgress) Keep(run, frame);
}

void RunSeries::Keep(SimRun& run, long frame) {
    _inProgress = false;
    Result result;
    result.frames = frame - _runStart;
    result.atEndPanel = run.EndPanelShown();
    // Has to be read before PlayAgain, which rebuilds the scene and sets the death count back to
    // zero.
    result.figures = run.Figures();
    _results.push_back(result);
    _peakAfterLastKb = PeakMemoryKb();
    if (_results.size() == 1) _peakAfterFirstKb = _peakAfterLastKb;
}

bool RunSeries::EndRun(SimRun& run, long frame) {
    Keep(run, frame);
    // A run stopped by a script's end step has no panel to play again from, so the series ends
    // there without a failure text.
    if (static_cast<int>(_results.size()) >= _runs || !_results.back().atEndPanel) return false;
    std::string error;
    if (!run.PlayAgain(error)) {
        _failure = "run " + std::to_string(_results.size() + 1) + " could not be started: " + error;
        return false;
    }
    // Frames that PlayAgain steps through do not advance the caller's counter: a run ended at
    // frame 3600 is followed by one starting at 3600.
    _runStart = frame;
    _inProgress = true;
    return true;
}

SimFigures RunSeries::Totals() const {
    SimFigures total;
    for (const Result& r : _results) {
        total.score += r.figures.score;
        total.coins += r.figures.coins;
        total.gems += r.figures.gems;
        total.deaths += r.figures.deaths;
        total.continues += r.figures.continues;
        total.distance += r.figures.distance;
    }
    return total;
}

std::string RunSeries::JsonMembers() const {
    if (_runs == 1) return {};
    std::string text = "\"runs\": [";
    long frames = 0;
    for (std::size_t i = 0; i < _results.size(); ++i) {
        const Result& r = _results[i];
        text += (i ? ", {" : "{") + FiguresJson(r.frames, r.figures) +
                ", \"ended_at_panel\": " + (r.atEndPanel ? "true" : "false") + "}";
        frames += r.frames;
    }
    // The count is of runs kept, which is lower than the number asked for when the series stopped
    // early.
    text += "], \"totals\": {\"runs\": " + std::to_string(_results.size()) + ", " + FiguresJson(frames, Totals()) +
            "}, ";
    text += "\"peak_memory_kb_after_first_run\": " + std::to_string(_peakAfterFirstKb) +
            ", \"peak_memory_kb_after_last_run\": " + std::to_string(_peakAfterLastKb) + ", ";
    return text;
}

}  // namespace TulverminkRemaster::Sim
