#pragma once

namespace Engine {

class CharacterController;
class Collider;

// The frame's trigger step (FramePhase::Triggers): every CharacterController in the world
// against the trigger colliders whose layer overlaps its own in the layer table. The
// controller's include and exclude masks play no part here. When the overlap of a pair begins,
// OnTriggerEnter(other) goes once to the components of the controller's object; the pair is
// armed again once they separate, and a collider that leaves the world (disabled, deactivated,
// destroyed, unloaded) has separated. A controller's own colliders and those on its children
// never count.
class TriggerPass {
public:
    static void Run();
    // Pairs that overlapped at the last pass and are still in the world.
    static int PairCount();
    // Forgets every controller and pair; run by Application::ResetForTests.
    static void ResetForTests();

private:
    friend class PhysicsWorld;
    static void Entered(Collider& collider);
    static void Left(Collider& collider);
    // Whether `other` is a trigger that `controller` meets in the layer table and overlaps now.
    static bool OverlapsNow(CharacterController& controller, Collider& other);
};

}  // namespace Engine
