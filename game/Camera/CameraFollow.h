#pragma once
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Camera;
class WorldBendCamera;
}  // namespace Engine

namespace TulverminkRemaster::Camera {

class CameraSettings;

// The gameplay camera rig: follows the current mover with damped motion from LateUpdate (after
// the frame's Move), switches between the ground and the flight set-up with tweened pitch and
// field of view, and shakes on a slip. This component's transform is the rig.
class CameraFollow : public General::PausableGameSystemSingleton<CameraFollow> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Camera.CameraFollow";

    // Scene wiring, done by the scene builder before Initialize.
    void SetReferences(Engine::Camera* camera, Engine::WorldBendCamera* worldBendCamera);

    // Registration, then the slip subscription of this run.
    void Initialize() override;

    void UseGroundCameraSettings();
    void UseFlyCameraSettings();
    // Restarts the shake from a zero offset; does nothing before the first set-up is chosen.
    void ShakeCamera();
    // Entry for a scene control.
    void ShakeCameraButton() { ShakeCamera(); }

    void LateUpdate() override;

    const CameraSettings* CurrentCameraSettings() const { return _currentCameraSettings; }
    Engine::Vector3 ShakeOffset() const { return _shakeOffset; }
    Engine::Vector3 Velocity() const { return _velocity; }
    // The running shake, if any.
    const Engine::Tween& ShakeTween() const { return _shakeTween; }

private:
    void OnCharacterSlipped() { ShakeCamera(); }
    void UseCameraSettings(const CameraSettings* settings, const char* which);
    void Follow();

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::WorldBendCamera> _worldBendCamera;
    const CameraSettings* _currentCameraSettings = nullptr;
    Engine::Vector3 _velocity{};
    Engine::Vector3 _shakeOffset{};
    Engine::Tween _shakeTween;
};

}  // namespace TulverminkRemaster::Camera
