#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "SimScript.h"
#include "Scenes/CharacterRig.h"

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
    void Apply(SimAction action);

    bool Ended() const;
    // Dead, with the continue offer open.
    bool WaitingForContinue() const;
    const Scenes::CharacterRig& Rig() const;
    SimFigures Figures() const;
    // Pooled copies of track elements that exist now, parked or in use.
    long PoolCopies() const;
    long ErrorCount() const;

    struct State;

private:
    bool StartThroughTheMenu(const SimOptions& options, std::string& error);

    std::unique_ptr<State> _state;
};

}  // namespace TulverminkRemaster::Sim
