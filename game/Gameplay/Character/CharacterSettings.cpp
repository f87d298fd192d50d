/*
 * Derives a jump's start speed and gravity from its authored height and duration, with one guarded
 * duration feeding both.
 */
#include "Gameplay/Character/CharacterSettings.h"

#include "engine/core/Log.h"

namespace TulverminkRemaster::Gameplay::Character {

float CharacterSettings::SafeJumpDuration() const {
    if (_jumpDuration > 0) return _jumpDuration;
    if (!_warnedJumpDuration) {
        _warnedJumpDuration = true;
        Engine::Debug::LogWarning("CharacterSettings: _jumpDuration must be above 0; using 1");
    }
    return 1.0f;
}

float CharacterSettings::JumpStartVelocity() const { return _jumpHeight * 2 / (SafeJumpDuration() * 0.5f); }

// With height 1.2 and duration 1, the start speed is 4.8 and gravity 9.6, which peaks at 4.8² /
// 19.2 = 1.2.
float CharacterSettings::Gravity() const { return JumpStartVelocity() * 2 / SafeJumpDuration(); }

}  // namespace TulverminkRemaster::Gameplay::Character
