/*
 * While the system runs, each LateUpdate passes the z of the character's feet to the wired world
 * bend controller.
 */
#include "Camera/CurvedWorldManager.h"

#include "Gameplay/Character/CharacterManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldBendController.h"

namespace TulverminkRemaster::Camera {

void CurvedWorldManager::SetReferences(Engine::WorldBendController* worldBendController) {
    _worldBendController = Engine::Ref<Engine::WorldBendController>(worldBendController);
}

void CurvedWorldManager::Initialize() {
    // One destroyed with an earlier gameplay scene reads as none.
    RegisterInstance(this);
}

void CurvedWorldManager::LateUpdate() {
    if (!SystemShouldRun()) return;
    Engine::WorldBendController* controller = _worldBendController.Get();
    const Gameplay::Character::CharacterManager* character = Gameplay::Character::CharacterManager::Instance();
    const Engine::Transform* feet = character ? character->FeetOfChar() : nullptr;
    // Without a controller, a character or its feet, the frame is skipped and the offsets stay as
    // last set.
    if (!controller || !feet) return;
    const float z = feet->position().z;
    // Both offsets take the same z: feet at 120 set both to 120.
    controller->SetVerticalOffset(z);
    controller->SetHorizontalOffset(z);
}

}  // namespace TulverminkRemaster::Camera
