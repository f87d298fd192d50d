#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace TulverminkRemaster::Sim {

// What a script can ask for at a given time of the run.
enum class SimAction { Left, Right, Jump, Crouch, Power, Pause, Resume, ContinueCoins, ContinueAd, End };

struct SimStep {
    double time = 0;  // seconds of simulated time since the run started
    SimAction action = SimAction::Left;
};

// A script of timed actions, one per line: "<seconds> <action>", with "#" starting a comment.
// Lines must be in time order. Parse fails with a message naming the line for anything else.
struct SimScript {
    std::vector<SimStep> steps;

    static bool Parse(std::string_view text, SimScript& out, std::string& error);
    static bool Load(const std::string& path, SimScript& out, std::string& error);
};

const char* ToString(SimAction action);

}  // namespace TulverminkRemaster::Sim
