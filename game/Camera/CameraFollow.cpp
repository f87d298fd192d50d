#include "Camera/CameraFollow.h"

#include <string>

#include "Camera/CameraGlobalSettings.h"
#include "Camera/CameraSettings.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBendCamera.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::Camera {

using Gameplay::Character::CharacterMovementAbstract;

void CameraFollow::SetReferences(Engine::Camera* camera, Engine::WorldBendCamera* worldBendCamera) {
    _camera = Engine::Ref<Engine::Camera>(camera);
    _worldBendCamera = Engine::Ref<Engine::WorldBendCamera>(worldBendCamera);
}

void CameraFollow::Initialize() {
    PausableGameSystemSingleton<CameraFollow>::Initialize();
    Gameplay::Character::CharacterEvents::CharacterSlipped.Subscribe(*this, [this] { OnCharacterSlipped(); });
}

void CameraFollow::UseGroundCameraSettings() {
    UseCameraSettings(CameraGlobalSettings::Instance()->GroundCameraSettings(), "ground");
}

void CameraFollow::UseFlyCameraSettings() {
    UseCameraSettings(CameraGlobalSettings::Instance()->FlyCameraSettings(), "fly");
}

void CameraFollow::UseCameraSettings(const CameraSettings* settings, const char* which) {
    const CameraGlobalSettings* global = CameraGlobalSettings::Instance();
    if (!settings) {
        Engine::Debug::LogError(std::string("CameraGlobalSettings names no ") + which + " camera settings");
        return;
    }
    _currentCameraSettings = settings;

    // Earlier switch tweens keep running; both write every frame until they end.
    Engine::Tweens::ToFloat(
        this,
        [this] {
            // Read back as (-180, 180], so a pitch just below zero does not tween the long way round.
            return Engine::Mathf::DeltaAngle(0.0f, transform()->eulerAngles().x);
        },
        [this](float pitch) { transform()->SetEulerAngles({pitch, 0, 0}); }, settings->Rotation(),
        global->RotationSwitchDuration());
    Engine::Tweens::ToFloat(
        this, [this] { return _camera ? _camera->fieldOfView() : 0.0f; },
        [this](float fieldOfView) {
            if (Engine::Camera* camera = _camera.Get()) camera->SetFieldOfView(fieldOfView);
            if (Engine::WorldBendCamera* bendCamera = _worldBendCamera.Get()) bendCamera->SetFieldOfView(fieldOfView);
        },
        settings->FieldOfView(), global->FieldOfViewSwitchDuration());
}

void CameraFollow::ShakeCamera() {
    // Nothing to shake with before the run chose its first set-up.
    const CameraSettings* settings = _currentCameraSettings;
    if (!settings) return;

    if (_shakeTween.IsActive()) _shakeTween.Kill(false);
    _shakeOffset = Engine::Vector3::zero();

    Engine::ShakeOptions options;
    options.vibrato = static_cast<float>(settings->ShakeVibrato());
    options.randomness = 90.0f;
    options.shakeZ = false;
    options.fadeOut = true;
    options.fullyRandom = true;
    const float strength = settings->ShakeStrength();
    _shakeTween = Engine::Tweens::Shake(
        this, [this] { return _shakeOffset; }, [this](Engine::Vector3 offset) { _shakeOffset = offset; },
        settings->ShakeDuration(), {strength, strength, strength}, options);
}

void CameraFollow::LateUpdate() {
    // C shakes even while the run is paused; the offset shows once the follow runs again.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) ShakeCamera();
    if (!SystemShouldRun()) return;
    Follow();
}

void CameraFollow::Follow() {
    const CameraSettings* settings = _currentCameraSettings;
    const CharacterMovementAbstract* mover = CharacterMovementAbstract::CurrentInstance();
    if (!settings || !mover) return;

    const Engine::Vector3 p = mover->transform()->position();
    float y = p.y;
    // The camera does not rise with a jump, but follows a drop below the take-off height.
    if (mover->IsJumping()) {
        const float jumpStartY = mover->JumpStartPoint().y;
        if (p.y > jumpStartY) y = jumpStartY;
    }

    const float dt = Engine::Time::deltaTime();
    const Engine::Vector3 offset = settings->CameraOffset();
    const Engine::Vector3 current = transform()->position();
    const float targetZ = p.z + offset.z;
    // The forward damping advances the shared z velocity first; the vector damping then carries
    // it on, and only its x and y are kept.
    const float z = Engine::Mathf::SmoothDamp(current.z, targetZ, _velocity.z, settings->ZSmoothSpeed(), dt);
    const Engine::Vector3 target{p.x / settings->XAxisDivider(), y + offset.y, targetZ};
    const Engine::Vector3 v =
        Engine::Vector3::SmoothDamp(current, target, _velocity, settings->CameraSmoothSpeed(), dt);
    transform()->SetPosition({v.x + _shakeOffset.x, v.y + _shakeOffset.y, z + _shakeOffset.z});
}

}  // namespace TulverminkRemaster::Camera
