/*
 * Turns obstacle contacts, missing forward movement and long absences into character events or
 * calls on the run flow. ProcessHit() maps the hit face to a death or a slip, and Slip() keeps its
 * state in two flags that two pausable timers clear again. Update() measures progress along z
 * against a cached position. Death is only announced here, through CharacterDead; whether the
 * character is dead is read back from CharacterManager.
 */
#include "Gameplay/Character/CharacterDeadSensor.h"

#include <cmath>
#include <exception>

#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "GlobalData.h"
#include "InGameLevelGeneration/IObstacleCollisionCalculator.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Gameplay::Character {

using InGameLevelGeneration::ObstacleCollisionFace;

void CharacterDeadSensor::Initialize() {
    PausableGameSystemSingleton<CharacterDeadSensor>::Initialize();
    _isSlipped = false;
}

void CharacterDeadSensor::StartSystem() {
    PausableGameSystemSingleton<CharacterDeadSensor>::StartSystem();
    // The handles may be empty at this point: no slip has filled them yet, or EndSlipGuard() and
    // EndSlip() have reset them.
    _slipTimer.Resume();
    _slipGuardTimer.Resume();
}

void CharacterDeadSensor::Pause() {
    PausableGameSystemSingleton<CharacterDeadSensor>::Pause();
    // The slip timers stop together with the sensor, so a guard or slip cut short by a pause keeps
    // its remaining time for Resume().
    _slipTimer.Pause();
    _slipGuardTimer.Pause();
}

void CharacterDeadSensor::Resume() {
    PausableGameSystemSingleton<CharacterDeadSensor>::Resume();
    _slipTimer.Resume();
    _slipGuardTimer.Resume();
}

bool CharacterDeadSensor::CharacterIsDead() {
    const CharacterManager* character = CharacterManager::Instance();
    return character && character->CharacterDead();
}

void CharacterDeadSensor::SetSlipEffectActive(bool active) {
    if (CharacterSkinManager* skins = CharacterSkinManager::Instance())
        if (Skin* skin = skins->CurrentSkin())
            if (Engine::GameObject* effect = skin->SlipParticleEffect()) effect->SetActive(active);
}

void CharacterDeadSensor::ProcessHit(InGameLevelGeneration::Obstacle& obstacle, const Engine::Collider* collider) {
    const CharacterManager* character = CharacterManager::Instance();
    // Without the character there are no feet to judge the face by.
    if (!character) return;
    // The dead test keeps a body that still touches an obstacle from raising CharacterDead again.
    if (_slipGuarded || character->CharacterInvisibleForObstacles() || character->CharacterDead()) return;
    const Engine::Transform* feet = character->FeetOfChar();
    if (!feet) return;

    ObstacleCollisionFace face = ObstacleCollisionFace::NoCollision;
    try {
        face = obstacle.CollisionCalculator().FindCollisionFaceByHitPoint(feet->position(), collider);
    } catch (const std::exception& e) {
        // A face rule that cannot judge this collider ends this contact only.
        Engine::Debug::LogError(e.what());
        return;
    }

    switch (face) {
        case ObstacleCollisionFace::Front:
        case ObstacleCollisionFace::Down:
            CharacterEvents::CharacterDead.Invoke();
            break;
        case ObstacleCollisionFace::Right:
            // The side event goes out before Slip(), so a second side hit announces the bounce
            // first and the death after it.
            CharacterEvents::CharacterHitRight.Invoke();
            Slip();
            break;
        case ObstacleCollisionFace::Left:
            CharacterEvents::CharacterHitLeft.Invoke();
            Slip();
            break;
        case ObstacleCollisionFace::NoCollision:
            break;
    }
}

// Both timers start at the same hit, so the guard covers the first part of the slip window.
// Supposing a guard of 1 s and a slip of 3 s: a side hit at 0 s slips, one at 0.5 s is ignored,
// one at 2 s kills, and one at 3.5 s starts a new slip.
void CharacterDeadSensor::Slip() {
    if (_slipGuarded) return;
    if (_isSlipped) {
        CharacterEvents::CharacterDead.Invoke();
        return;
    }
    SetSlipEffectActive(true);
    CharacterEvents::CharacterSlipped.Invoke();
    _isSlipped = true;
    _slipGuarded = true;

    const CharacterSettings* settings = CharacterSettings::Instance();
    if (Services::PausableTimerManager* timers = Services::PausableTimerManager::Instance()) {
        _slipGuardTimer = timers->AddNewTimer([this] { EndSlipGuard(); }, settings->SlipGuardDuration(), this);
        _slipTimer = timers->AddNewTimer([this] { EndSlip(); }, settings->SlipDamageDuration(), this);
    }
}

void CharacterDeadSensor::EndSlipGuard() {
    _slipGuarded = false;
    _slipGuardTimer = {};
}

void CharacterDeadSensor::EndSlip() {
    _isSlipped = false;
    _slipTimer = {};
    SetSlipEffectActive(false);
}

void CharacterDeadSensor::Update() {
    if (!SystemShouldRun()) {
        // Time spent paused or dead never counts as being stuck.
        _characterStuckTimer = 0;
        return;
    }
    const CharacterManager* character = CharacterManager::Instance();
    const Engine::Transform* feet = character ? character->FeetOfChar() : nullptr;
    if (!feet) return;

    const CharacterSettings* settings = CharacterSettings::Instance();
    const float z = feet->position().z;
    // The cached z moves only when the distance reaches the threshold, so slow progress adds up
    // over frames instead of being judged per frame. With a threshold of 0.5 and a cached z of 10,
    // a z of 10.3 still counts as stuck time, while 10.5 clears the timer and becomes the new
    // reference.
    if (std::fabs(_cachedCharacterPosZ - z) < settings->CharacterStuckCheckThreshold()) {
        _characterStuckTimer += Engine::Time::deltaTime();
    } else {
        _characterStuckTimer = 0;
        _cachedCharacterPosZ = z;
    }
    if (_characterStuckTimer > settings->CharacterStuckDuration()) CharacterEvents::CharacterDead.Invoke();
}

void CharacterDeadSensor::OnApplicationPause(bool paused) {
    // Coming back is answered by the focus callback.
    if (!paused) return;
    if (!SystemShouldRun() || CharacterIsDead()) return;
    _lastPauseTime = Engine::Time::LocalNowTicks();
}

void CharacterDeadSensor::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (!SystemShouldRun() || CharacterIsDead() || !_lastPauseTime) return;

    const std::int64_t away = Engine::Time::LocalNowTicks() - *_lastPauseTime;
    const std::int64_t limit =
        static_cast<std::int64_t>(GlobalData::Instance()->PauseSecondsForDeadPanel()) * Engine::Time::TicksPerSecond;
    // The limit itself still counts as a short absence: with 60 seconds configured, exactly 60
    // seconds away resumes the run and one tick more ends it. Clearing the stamp keeps a later
    // focus change from measuring from this old absence.
    if (away <= limit) {
        _lastPauseTime.reset();
        return;
    }
    // The run ends with its summary and no continue offer. The time stays set: the paused sensor
    // does not look at it again this run.
    if (ICharacterRunFlow* runFlow = CharacterOutlets::RunFlow()) {
        runFlow->PauseGame();
        runFlow->ShowEndOfRunAfterLongAbsence();
    }
}

}  // namespace TulverminkRemaster::Gameplay::Character
