#pragma once
#include <cstdint>
#include <optional>

#include "General/PausableGameSystemSingleton.h"
#include "Services/Timer/PausableTimer.h"

namespace Engine {
class Collider;
}

namespace TulverminkRemaster::InGameLevelGeneration {
class Obstacle;
}

namespace TulverminkRemaster::Gameplay::Character {

// Decides what an obstacle contact does to the character (death, a slip, or nothing) by the face
// that was hit, kills a character that stops making forward progress, and ends the run at once for
// a player who left the app for too long.
//
// Slip states: normal -> slipped and guarded (a side hit; every obstacle hit is ignored for
// _slipGuardDuration) -> slipped (until _slipDamageDuration after that hit; a second side hit
// bounces, then kills) -> normal.
class CharacterDeadSensor : public General::PausableGameSystemSingleton<CharacterDeadSensor> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterDeadSensor";

    void Initialize() override;
    void StartSystem() override;
    void Pause() override;
    void Resume() override;

    // One obstacle contact (trigger or controller hit) with the obstacle collider touched. An
    // error of the obstacle's face rule (a box rule on a collider that is not a box) is logged and
    // ends this contact only.
    void ProcessHit(InGameLevelGeneration::Obstacle& obstacle, const Engine::Collider* collider);
    // One side hit.
    void Slip();

    bool IsSlipped() const { return _isSlipped; }
    bool SlipGuarded() const { return _slipGuarded; }
    float CharacterStuckTimer() const { return _characterStuckTimer; }
    float CachedCharacterPosZ() const { return _cachedCharacterPosZ; }
    // Local-clock ticks of the last send to the background during a live run, if any.
    std::optional<std::int64_t> LastPauseTime() const { return _lastPauseTime; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    static bool CharacterIsDead();
    static void SetSlipEffectActive(bool active);
    void EndSlipGuard();
    void EndSlip();

    bool _isSlipped = false;
    // Read from the local clock on purpose: the absence is measured as the player sees it.
    std::optional<std::int64_t> _lastPauseTime;
    Services::PausableTimer _slipTimer;
    Services::PausableTimer _slipGuardTimer;
    bool _slipGuarded = false;
    float _cachedCharacterPosZ = 0;
    float _characterStuckTimer = 0;
};

}  // namespace TulverminkRemaster::Gameplay::Character
