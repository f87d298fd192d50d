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
    // Dead, with the continue offer open.
    bool WaitingForContinue() const;
    const Scenes::CharacterRig& Rig() const;
    SimFigures Figures() const;
    // Pooled copies of track elements that exist now, parked or in use.
    long PoolCopies() const;
    long ErrorCount() const;
    Scenes::RunStartup& Startup();

    struct State;

private:
    std::unique_ptr<State> _state;
};

}  // namespace TulverminkRemaster::Sim
