#pragma once
#include "General/GameSystem.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace Engine {
class WorldBendController;
}

namespace TulverminkRemaster::Camera {

// Keeps the world bend starting at the character's feet. A plain run system: it is never paused,
// so the bend follows the feet through pauses too. Works in LateUpdate, after the frame's Move.
class CurvedWorldManager
    : public General::GameSystem,
      public Engine::InstanceSlot<CurvedWorldManager,
                                  Engine::InstancePolicy::ErrorKeepFirst<"There can be only one CurvedWorldManager!">> {
public:
    // Scene wiring, done by the scene builder before Initialize.
    void SetReferences(Engine::WorldBendController* worldBendController);

    // Registers this one unless a live instance is registered; then only logs an error.
    void Initialize();

    void LateUpdate() override;

private:
    Engine::Ref<Engine::WorldBendController> _worldBendController;
};

}  // namespace TulverminkRemaster::Camera
