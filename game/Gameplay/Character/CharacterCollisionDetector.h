#pragma once
#include "General/PausableGameSystemSingleton.h"

namespace Engine {
class Collider;
struct ControllerColliderHit;
}  // namespace Engine

namespace TulverminkRemaster::Gameplay::Character {

// Routes the character's physics contacts: power pick-ups and coins to the collectable manager,
// tutorial obstacles to their tutorial step, every other obstacle to the dead sensor. Pointers
// are read from the touched collider's own object. A paused or unstarted detector ignores them.
class CharacterCollisionDetector : public General::PausableGameSystemSingleton<CharacterCollisionDetector> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.Character.CharacterCollisionDetector";

    // The character's capsule entered a trigger collider.
    void OnTriggerEnter(Engine::Collider& other) override;
    // The character's controller touched a solid collider while moving.
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
};

}  // namespace TulverminkRemaster::Gameplay::Character
