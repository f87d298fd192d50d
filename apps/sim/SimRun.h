#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "SimScript.h"
#include "Scenes/CharacterRig.h"

namespace TulverminkRemaster::Scenes {
class RunStartup;
}

namespace TulverminkRemaster::Sim {

struct SimOptions {
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the player's data folder
    bool tutorial = false;  // play the tutorial when the stored one is due
    int map = 9;            // the map id the map manager loads
};

struct SimFigures {
    int score = 0;
    int coins = 0;
    int gems = 0;
    int deaths = 0;
    int continues = 0;
    float distance = 0;
};

// One run of the game scene, headless, driven by actions. The frame loop belongs to the caller.
class SimRun {
public:
    SimRun();
    ~SimRun();

    bool Start(const SimOptions& options, std::string& error);
    // Before Start: the backend address used in place of the shipped one.
    void SetBackendUrl(std::string url);
    void Apply(SimAction action);

    bool Ended() const;
    // The end-of-run panel is up (the run did not stop by an "end" step).
    bool EndPanelShown() const;
    // Dead, with the continue offer open.
    bool WaitingForContinue() const;
    const Scenes::CharacterRig& Rig() const;
    SimFigures Figures() const;
    // Pooled copies of track elements that exist now, parked or in use.
    long PoolCopies() const;
    // Every error and warning line logged since the run was made.
    long ErrorCount() const;
    // The frames from launch until the run moves (start-up, the menu, the map, the switch), and
    // the costliest of them.
    long StartupFrames() const { return _startupFrames; }
    double StartupMaxFrameUs() const { return _startupMaxFrameUs; }
    long WarningCount() const;

    // Starts the next run from the end-of-run panel: a click on its play-again button, then the
    // game scene loaded afresh, as the scene switcher will load it. False with `error` when the
    // panel is not up or the new run does not start.
    bool PlayAgain(std::string& error);
    // Waits until the player's data is on disk. False with the failure's text in `reason`.
    bool FinalSave(std::string& reason);

    // Tears the run and its services down (the store's last flush included) while the log is
    // still counted; only the counts may be read afterwards.
    void Close();

    struct State;

private:
    class LogCounter;
    bool StartThroughTheMenu(const SimOptions& options, std::string& error);

    std::unique_ptr<LogCounter> _log;

    std::unique_ptr<State> _state;
    long _startupFrames = 0;
    double _startupMaxFrameUs = 0;
};

}  // namespace TulverminkRemaster::Sim
