#pragma once
#include "engine/core/Component.h"

namespace TulverminkRemaster::General {

// Base of every run system. A system does its per-frame work only while SystemShouldRun; the run
// controller starts them all together. Nothing ever clears the started flag: a system stops being
// active only by being destroyed with its scene.
class GameSystem : public Engine::Component {
public:
    virtual bool SystemShouldRun() const { return _systemActive; }
    virtual void StartSystem() { _systemActive = true; }

protected:
    bool _systemActive = false;
};

}  // namespace TulverminkRemaster::General
