/*
 * Holds one camera's lens settings and derives its view matrix, projection matrix and screen
 * positions from them. Each camera enters the shared InstanceList when constructed and leaves it
 * when destroyed, which is what All returns. Nothing derived is stored: every call reads the
 * transform and the screen size again.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/InstanceList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace Engine {

Camera::Camera()
    : _near(RenderSettings::Current().nearClip()),
      _far(RenderSettings::Current().farClip()),
      _clearColor(RenderSettings::Current().clearColor()),
      _creationIndex(InstanceList<Camera>::Add(this)) {}

Camera::~Camera() { InstanceList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::All() { return InstanceList<Camera>::All(); }

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Debug::LogError("Camera.SetFieldOfView: the field of view must lie between 0 and 180 degrees");
        return;
    }
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        Debug::LogError("Camera.SetClipPlanes: the planes must satisfy 0 < near < far");
        return;
    }
    _near = nearPlane;
    _far = farPlane;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 p = t ? t->position() : Vector3::zero();
    const Quaternion q = t ? t->rotation() : Quaternion::identity();
    // Applied right to left: move the camera to the origin, undo its rotation, then flip z. With
    // an unrotated camera at z -10, a point at z 5 goes to 15 and then to -15.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(q.normalized())) * Matrix4x4::Translate(-p);
}

Matrix4x4 Camera::projectionMatrix() const { return Matrix4x4::Perspective(_fieldOfView, aspect(), _near, _far); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 eye = view.MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(eye);
    // Maps -1..1 to pixels: an x of 0.5 on a screen 800 wide gives 1.5 * 0.5 * 800 = 600. A
    // negative z in the result means the point is behind the camera.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), -eye.z};
}

}  // namespace Engine
