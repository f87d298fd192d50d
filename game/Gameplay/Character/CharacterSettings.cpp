/*
 * Derives the jump's launch speed and gravity from a height and a duration, and checks the
 * settings against their allowed ranges. Both formulas take the duration from SafeJumpDuration, so
 * they agree with each other and never divide by zero.
 */
#include "Gameplay/Character/CharacterSettings.h"

#include <type_traits>

#include "General/SettingsRules.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Gameplay::Character {

// Zero, negative and NaN durations all fail the test and give 1. The warning is logged once per
// settings object, as this can be called often.
float CharacterSettings::SafeJumpDuration() const {
    if (_jumpDuration > 0) return _jumpDuration;
    if (!_warnedJumpDuration) {
        _warnedJumpDuration = true;
        Engine::Debug::LogWarning("CharacterSettings: _jumpDuration must be above 0; using 1");
    }
    return 1.0f;
}

// Equals 4 * height / duration. Height 2 and duration 0.8 give a speed of 10 and a gravity of 25:
// the rise takes 10 / 25 = 0.4, half the jump, and peaks at 100 / 50 = 2.
float CharacterSettings::JumpStartVelocity() const { return _jumpHeight * 2 / (SafeJumpDuration() * 0.5f); }

float CharacterSettings::Gravity() const { return JumpStartVelocity() * 2 / SafeJumpDuration(); }

}  // namespace TulverminkRemaster::Gameplay::Character

namespace TulverminkRemaster::Gameplay::Character {

std::optional<std::string> CharacterSettings::Validate() const {
    General::SettingsRules r;
    r.AtLeast("_powerUpCollectThreshold", _powerUpCollectThreshold, 1);
    r.Above("_flyPowerUpDuration", _flyPowerUpDuration, 0);
    r.Above("_flyPowerUpHeight", _flyPowerUpHeight, 0);
    r.Above("_vegaPowerUpDuration", _vegaPowerUpDuration, 0);
    r.Above("_vikingPowerUpDuration", _vikingPowerUpDuration, 0);
    r.Above("_moveSpeed", _moveSpeed, 0);
    r.Above("_laneSwitchDuration", _laneSwitchDuration, 0);
    r.Above("_jumpHeight", _jumpHeight, 0);
    r.Above("_terminalVelocity", _terminalVelocity, 0);
    r.Above("_crouchDuration", _crouchDuration, 0);
    r.Above("_characterStuckDuration", _characterStuckDuration, 0);
    r.Above("_shadowHeightThreshold", _shadowHeightThreshold, 0);
    r.Above("_toFlySurfaceDuration", _toFlySurfaceDuration, 0);
    r.Below("_toFlySurfaceDuration", _toFlySurfaceDuration, _flyPowerUpDuration, "_flyPowerUpDuration");
    r.Above("_minSequentialCoinAmount", _minSequentialCoinAmount, 0);
    r.NotAbove("_minSequentialCoinAmount", _minSequentialCoinAmount, _maxSequentialCoinAmount,
               "_maxSequentialCoinAmount");
    r.Below("_slipGuardDuration", _slipGuardDuration, _slipDamageDuration, "_slipDamageDuration");
    r.Below("_jumpGroundedThresholdDuration", _jumpGroundedThresholdDuration, _jumpDuration, "_jumpDuration");
    // A threshold the character cannot cover in the stuck window would end every run.
    r.Below("_characterStuckCheckThreshold", _characterStuckCheckThreshold, _moveSpeed * _characterStuckDuration,
            "_moveSpeed times _characterStuckDuration");
    r.NotEmpty("_coinsLayer", _coinsLayer);
    // Every other number: not negative.
    CharacterSettings copy = *this;
    // Members that are not numbers are skipped at compile time; those with a stricter rule above
    // simply pass through again.
    auto rest = [&r](std::string_view name, auto& value) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) r.AtLeast(name, value, 0);
    };
    copy.VisitMembers(rest);
    return r.Failure();
}

}  // namespace TulverminkRemaster::Gameplay::Character
