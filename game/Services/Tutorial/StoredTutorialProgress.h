#pragma once
#include "Gameplay/ITutorialProgress.h"

namespace TulverminkRemaster::Services {

// The tutorial's state as the preference store keeps it, read at every call. Without a store the
// tutorial counts as completed, so a run never waits for steps it cannot record.
class StoredTutorialProgress : public Gameplay::ITutorialProgress {
public:
    bool IsTutorialCompleted() const override;
};

}  // namespace TulverminkRemaster::Services
