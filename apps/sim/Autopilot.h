#pragma once
#include <vector>

#include "SimScript.h"

namespace Engine {
class Collider;
}

namespace TulverminkRemaster::Scenes {
struct CharacterRig;
}

namespace TulverminkRemaster::Sim {

// A test driver for long runs: it looks at the colliders on the track ahead of the character and
// picks the move a careful player would: jump a low obstacle, crouch under a bar, or change to a
// clear lane. It knows nothing of the sections; it only reads the physics world.
class Autopilot {
public:
    Autopilot();
    // The move for this frame, if any.
    bool Decide(const Scenes::CharacterRig& rig, SimAction& action);

private:
    enum class Threat { None, Low, High, Wall };
    struct Ahead {
        Threat threat = Threat::None;
        float distance = 0;
    };
    Ahead Look(const Scenes::CharacterRig& rig, int lane, float from, float length, bool deckIsGround);

    std::vector<Engine::Collider*> _found;
    int _cooldownFrames = 0;
    int _laneCooldownFrames = 0;
};

}  // namespace TulverminkRemaster::Sim
