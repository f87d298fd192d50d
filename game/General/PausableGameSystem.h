#pragma once
#include "General/GameSystem.h"

namespace TulverminkRemaster::General {

// A run system that can also be paused. Pause and Resume work in any state, also before
// StartSystem, and do not nest: one Resume undoes any number of Pause calls.
class PausableGameSystem : public GameSystem {
public:
    bool SystemShouldRun() const override { return _systemActive && !_systemPaused; }
    virtual void Pause() { _systemPaused = true; }
    virtual void Resume() { _systemPaused = false; }

    bool IsPaused() const { return _systemPaused; }

protected:
    bool _systemPaused = false;
};

}  // namespace TulverminkRemaster::General
