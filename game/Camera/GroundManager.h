#pragma once
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::Camera {

// Keeps the ground object under the character by carrying it along the run (z only). Stands
// still while paused. Works in LateUpdate, after the frame's Move.
class GroundManager : public General::PausableGameSystemSingleton<GroundManager> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Camera.GroundManager";

    // Scene wiring, done by the scene builder before Initialize.
    void SetReferences(Engine::Transform* ground);

    void LateUpdate() override;

private:
    Engine::Ref<Engine::Transform> _ground;
};

}  // namespace TulverminkRemaster::Camera
