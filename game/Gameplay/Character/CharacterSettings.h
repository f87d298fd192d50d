#pragma once
#include "General/DataAssetSingleton.h"

namespace TulverminkRemaster::Gameplay::Character {

// The character's tuning values, read from assets/settings/CharacterSettings.json.
class CharacterSettings : public General::DataAssetSingleton<CharacterSettings> {
public:
    static constexpr const char* TypeName = "CharacterSettings";

    // Forward speed at the start of a run, in units per second.
    float MoveSpeed() const;
    // Apex height of a jump on flat ground.
    float JumpHeight() const { return _jumpHeight; }
    // Time from take-off back to the take-off height, in seconds.
    float JumpDuration() const { return _jumpDuration; }
    // Upward start speed of a jump that peaks at JumpHeight after half the JumpDuration: 4h/T.
    float JumpStartVelocity() const;
    // The magnitude of the jump's downward acceleration: 8h/T².
    float Gravity() const;

    template <class V>
    void VisitMembers(V& v) {
        v("_moveSpeed", _moveSpeed);
        v("_jumpHeight", _jumpHeight);
        v("_jumpDuration", _jumpDuration);
    }

private:
    float _moveSpeed = 2;
    float _jumpHeight = 1.2f;
    float _jumpDuration = 1;
};

}  // namespace TulverminkRemaster::Gameplay::Character
