#pragma once

namespace TulverminkRemaster::Gameplay {

// Whether the player has finished the tutorial; the preference store answers it.
class ITutorialProgress {
public:
    virtual ~ITutorialProgress() = default;
    virtual bool IsTutorialCompleted() const = 0;
};

}  // namespace TulverminkRemaster::Gameplay
