#pragma once
#include <optional>
#include <string>
#include "General/DataAssetSingleton.h"
#include "engine/physics/LayerMask.h"

namespace TulverminkRemaster::Gameplay::Character {

// The character's tuning values, read from assets/settings/CharacterSettings.json. Readers fetch
// the registered instance at every use, so a downloaded replacement takes effect at once. Members
// without a value in the file keep the constructor's (zero for most).
class CharacterSettings : public General::DataAssetSingleton<CharacterSettings> {
public:
    static constexpr const char* TypeName = "CharacterSettings";

    // Power pick-ups for a full charge.
    int PowerUpCollectThreshold() const { return _powerUpCollectThreshold; }
    // Flight time, s.
    float FlyPowerUpDuration() const { return _flyPowerUpDuration; }
    // World y of the flight.
    float FlyPowerUpHeight() const { return _flyPowerUpHeight; }
    // Climb time to the flight height, s.
    float ToFlySurfaceDuration() const { return _toFlySurfaceDuration; }
    // Obstacle protection after landing, s.
    float ProtectionDurationAfterFlying() const { return _protectionDurationAfterFlying; }
    // Ground pass-through after a continue, s.
    float NormalGroundProtectionAfterHealing() const { return _normalGroundProtectionAfterHealing; }
    // Shortest run of flight-trail coins in one lane.
    float MinSequentialCoinAmount() const { return _minSequentialCoinAmount; }
    // Longest run of flight-trail coins.
    float MaxSequentialCoinAmount() const { return _maxSequentialCoinAmount; }
    // World y of the flight-trail coins.
    float MoneyHeight() const { return _moneyHeight; }
    // Shield time, s.
    float VegaPowerUpDuration() const { return _vegaPowerUpDuration; }
    // Magnet power time, s.
    float VikingPowerUpDuration() const { return _vikingPowerUpDuration; }
    // Magnet radius during the Viking power.
    float VikingMagnetRadius() const { return _vikingMagnetRadius; }
    // Coin layers the magnet looks at.
    Engine::LayerMask CoinsLayer() const { return _coinsLayer; }
    // Magnet strength during the Viking power.
    float VikingMagnetSpeed() const { return _vikingMagnetSpeed; }
    // Magnet radius otherwise.
    float NormalCharMagnetRadius() const { return _normalCharMagnetRadius; }
    // Magnet strength otherwise.
    float NormalCharMagnetSpeed() const { return _normalCharMagnetSpeed; }
    // Time after a Viking use when far coins are dropped again, s.
    float VikingStillFetch() const { return _vikingStillFetch; }
    // Shadow ray length.
    float ShadowHeightThreshold() const { return _shadowHeightThreshold; }
    // Forward speed before the game-speed multiplier, units/s.
    float MoveSpeed() const { return _moveSpeed; }
    // Time a side hit keeps the character slipped, s.
    float SlipDamageDuration() const { return _slipDamageDuration; }
    // Time every hit is ignored after a side hit, s.
    float SlipGuardDuration() const { return _slipGuardDuration; }
    // Obstacle protection after a continue, s.
    float AfterDeadGuardDuration() const { return _afterDeadGuardDuration; }
    // Time without progress before death, s.
    float CharacterStuckDuration() const { return _characterStuckDuration; }
    // Least forward progress that counts.
    float CharacterStuckCheckThreshold() const { return _characterStuckCheckThreshold; }
    // Lane tween and lane-change animation time, s.
    float LaneSwitchDuration() const { return _laneSwitchDuration; }
    // Kept for the asset format; nothing reads it.
    float SlipEdgeWidth() const { return _slipEdgeWidth; }
    // Kept for the asset format; nothing reads it.
    float SlipSkipTolerance() const { return _slipSkipTolerance; }
    // Apex height of a jump on flat ground.
    float JumpHeight() const { return _jumpHeight; }
    // Time from take-off back to the take-off height, s. Used as authored; JumpStartVelocity and Gravity guard a value <= 0.
    float JumpDuration() const { return _jumpDuration; }
    // Fall speed limit, also the crouch dive speed, units/s.
    float TerminalVelocity() const { return _terminalVelocity; }
    // Kept for the asset format; nothing reads it.
    Engine::LayerMask GroundLayers() const { return _groundLayers; }
    // Air death: time stuck in the air, s.
    float StickDurationWhenDead() const { return _stickDurationWhenDead; }
    // Air death: longest fall, s.
    float StickDeadMaxDuration() const { return _stickDeadMaxDuration; }
    // Time after take-off before touching ground ends the jump, s.
    float JumpGroundedThresholdDuration() const { return _jumpGroundedThresholdDuration; }
    // Crouch time, s.
    float CrouchDuration() const { return _crouchDuration; }
    // Height below which a crouching character passes a crouch-under obstacle.
    float CrouchObstacleHeight() const { return _crouchObstcleHeight; }
    // Kept for the asset format; nothing reads it.
    Engine::LayerMask CrouchObstacleLayers() const { return _crouchObstacleLayers; }
    // Kept for the asset format; nothing reads it.
    Engine::LayerMask DiscardedObstacleLayers() const { return _discardedObstacleLayers; }

    // Upward start speed of a jump that peaks at JumpHeight after half the JumpDuration: 4h/T.
    // A JumpDuration <= 0 counts as 1 (warned once per asset), so the jump never divides by zero.
    float JumpStartVelocity() const;
    // The magnitude of the jump's downward acceleration: 8h/T², with the same guard.
    float Gravity() const;

    // The rules a replacement from outside must keep (the shipped file keeps them too): the first
    // member that breaks one, with the rule; none when all hold.
    std::optional<std::string> Validate() const;

    template <class V>
    void VisitMembers(V& v) {
        v("_powerUpCollectThreshold", _powerUpCollectThreshold);
        v("_flyPowerUpDuration", _flyPowerUpDuration);
        v("_flyPowerUpHeight", _flyPowerUpHeight);
        v("_toFlySurfaceDuration", _toFlySurfaceDuration);
        v("_protectionDurationAfterFlying", _protectionDurationAfterFlying);
        v("_normalGroundProtectionAfterHealing", _normalGroundProtectionAfterHealing);
        v("_minSequentialCoinAmount", _minSequentialCoinAmount);
        v("_maxSequentialCoinAmount", _maxSequentialCoinAmount);
        v("_moneyHeight", _moneyHeight);
        v("_vegaPowerUpDuration", _vegaPowerUpDuration);
        v("_vikingPowerUpDuration", _vikingPowerUpDuration);
        v("_vikingMagnetRadius", _vikingMagnetRadius);
        v("_coinsLayer", _coinsLayer);
        v("_vikingMagnetSpeed", _vikingMagnetSpeed);
        v("_normalCharMagnetRadius", _normalCharMagnetRadius);
        v("_normalCharMagnetSpeed", _normalCharMagnetSpeed);
        v("_vikingStillFetch", _vikingStillFetch);
        v("_shadowHeightThreshold", _shadowHeightThreshold);
        v("_moveSpeed", _moveSpeed);
        v("_slipDamageDuration", _slipDamageDuration);
        v("_slipGuardDuration", _slipGuardDuration);
        v("_afterDeadGuardDuration", _afterDeadGuardDuration);
        v("_characterStuckDuration", _characterStuckDuration);
        v("_characterStuckCheckThreshold", _characterStuckCheckThreshold);
        v("_laneSwitchDuration", _laneSwitchDuration);
        v("_slipEdgeWidth", _slipEdgeWidth);
        v("_slipSkipTolerance", _slipSkipTolerance);
        v("_jumpHeight", _jumpHeight);
        v("_jumpDuration", _jumpDuration);
        v("_terminalVelocity", _terminalVelocity);
        v("_groundLayers", _groundLayers);
        v("_stickDurationWhenDead", _stickDurationWhenDead);
        v("_stickDeadMaxDuration", _stickDeadMaxDuration);
        v("_jumpGroundedThresholdDuration", _jumpGroundedThresholdDuration);
        v("_crouchDuration", _crouchDuration);
        v("_crouchObstcleHeight", _crouchObstcleHeight);
        v("_crouchObstacleLayers", _crouchObstacleLayers);
        v("_discardedObstacleLayers", _discardedObstacleLayers);
    }

private:
    float SafeJumpDuration() const;

    int _powerUpCollectThreshold = 0;
    float _flyPowerUpDuration = 0;
    float _flyPowerUpHeight = 0;
    float _toFlySurfaceDuration = 0;
    float _protectionDurationAfterFlying = 0;
    float _normalGroundProtectionAfterHealing = 0.2f;
    float _minSequentialCoinAmount = 0;
    float _maxSequentialCoinAmount = 0;
    float _moneyHeight = 0;
    float _vegaPowerUpDuration = 0;
    float _vikingPowerUpDuration = 0;
    float _vikingMagnetRadius = 0;
    Engine::LayerMask _coinsLayer = {};
    float _vikingMagnetSpeed = 0;
    float _normalCharMagnetRadius = 0;
    float _normalCharMagnetSpeed = 0;
    float _vikingStillFetch = 0;
    float _shadowHeightThreshold = 0.1f;
    float _moveSpeed = 2;
    float _slipDamageDuration = 0;
    float _slipGuardDuration = 0;
    float _afterDeadGuardDuration = 0;
    float _characterStuckDuration = 0;
    float _characterStuckCheckThreshold = 0;
    float _laneSwitchDuration = 0;
    float _slipEdgeWidth = 0.25f;
    float _slipSkipTolerance = 0.01f;
    float _jumpHeight = 1.2f;
    float _jumpDuration = 1;
    float _terminalVelocity = 53;
    Engine::LayerMask _groundLayers = {};
    float _stickDurationWhenDead = 0;
    float _stickDeadMaxDuration = 0;
    float _jumpGroundedThresholdDuration = 0;
    float _crouchDuration = 0;
    float _crouchObstcleHeight = 0;
    Engine::LayerMask _crouchObstacleLayers = {};
    Engine::LayerMask _discardedObstacleLayers = {};
    mutable bool _warnedJumpDuration = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
