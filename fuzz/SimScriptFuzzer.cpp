// The simulation tool's script of timed actions. A script that parses has its steps in time
// order, each at a time of 0 or more.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace TulverminkRemaster;
    Sim::SimScript script;
    std::string error;
    if (!Sim::SimScript::Parse(Fuzz::Text(data, size), script, error)) {
        Fuzz::Require(!error.empty());
        return 0;
    }
    double last = 0;
    for (const Sim::SimStep& step : script.steps) {
        Fuzz::Require(std::isfinite(step.time) && step.time >= last);
        last = step.time;
    }
    return 0;
}
