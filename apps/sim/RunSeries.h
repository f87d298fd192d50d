#pragma once
#include <string>
#include <vector>

#include "SimRun.h"

namespace TulverminkRemaster::Sim {

// Several runs in a row in one process, each started from the end-of-run panel's play-again as a
// player would start it. It keeps each run's figures and the peak memory after the first and the
// last run; the frame loop stays the caller's.
class RunSeries {
public:
    explicit RunSeries(int runs) : _runs(runs < 1 ? 1 : runs) {}

    // The run in progress has ended at `frame`: its figures are kept and, when runs remain and it
    // ended at its end-of-run panel, the next one is started. True when a new run is under way.
    bool EndRun(SimRun& run, long frame);
    // The loop is over: keeps the figures of a run still in progress (stopped by its time limit).
    void Finish(SimRun& run, long frame);
    // The loop's frame at which the run in progress started.
    long RunStartFrame() const { return _runStart; }
    // The game figures summed over the runs kept so far.
    SimFigures Totals() const;
    // Why the series stopped early; empty when it did not fail.
    const std::string& Failure() const { return _failure; }

    // The runs, their totals and the peak memory, as JSON members followed by ", "; empty for a
    // single run, whose figures the caller prints as they always were.
    std::string JsonMembers() const;

private:
    struct Result {
        long frames = 0;
        bool atEndPanel = false;
        SimFigures figures;
    };

    void Keep(SimRun& run, long frame);

    int _runs;
    long _runStart = 0;
    bool _inProgress = true;
    std::vector<Result> _results;
    long _peakAfterFirstKb = 0;
    long _peakAfterLastKb = 0;
    std::string _failure;
};

}  // namespace TulverminkRemaster::Sim
