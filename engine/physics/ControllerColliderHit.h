#pragma once
#include "engine/math/Vector.h"

namespace Engine {

class Collider;
class GameObject;
class CharacterController;

// One solid collider that blocked part of a CharacterController::Move, as reported to the
// components of the controller's object.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's own object
    Vector3 point;                     // world contact point on the collider's surface
    Vector3 normal;                    // world surface normal at the point, pointing at the capsule
    Vector3 moveDirection;             // unit direction of the sub-step that first touched it
    float moveLength = 0;              // distance travelled in this Move when it was first touched
};

}  // namespace Engine
