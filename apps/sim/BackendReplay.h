#pragma once
#include <optional>

namespace TulverminkRemaster::Sim {

// `--backend-script FILE`: plays against the in-process fake backend while replaying timed
// faults, player actions and restarts, then prints reliability figures as JSON. Returns the exit
// status when the option is present, none otherwise (the normal sim runs).
std::optional<int> RunBackendReplayIfAsked(int argc, char** argv);

}  // namespace TulverminkRemaster::Sim
