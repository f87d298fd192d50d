#pragma once
#include "engine/core/Component.h"

namespace TulverminkRemaster::UI {

// Turns its own object clockwise at the UI settings' circle speed, in scaled time. Without
// registered UI settings it stands still, silently: it may be shown before start-up has loaded
// them.
class LoadingCircle : public Engine::Component {
public:
    void Update() override;
};

}  // namespace TulverminkRemaster::UI
