#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Matrix4x4.h"

namespace Engine {

// Sees the scene from its object's position along its forward (+z). Every enabled camera clears
// to its colour and draws, lowest depth first. A new camera takes its clip planes and clear colour
// from RenderSettings.
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    // Vertical, in degrees; a value outside (0, 180) is refused with an error.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    // Refused with an error unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    Color clearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    // Order among cameras: lower draws first.
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // Width over height of the game screen, read at every use.
    float aspect() const;

    // World to GL eye space. The world is left-handed with +z forward, GL looks down -z, so the
    // matrix flips z after undoing the camera's pose.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Game-screen pixels of a world point (origin bottom left, y up) and, in z, its distance in
    // front of the camera along the view direction. The bend is not applied.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    std::uint64_t creationIndex() const { return _creationIndex; }
    // Every live camera in creation order, enabled or not.
    static const std::vector<Camera*>& All();

private:
    float _fieldOfView = 60.0f;
    float _near;
    float _far;
    Color _clearColor;
    float _depth = 0.0f;
    std::uint64_t _creationIndex = 0;
};

}  // namespace Engine
