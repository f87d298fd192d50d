/*
 * Moves the ground along z with the character in LateUpdate, leaving its x and y alone.
 */
#include "Camera/GroundManager.h"

#include "Gameplay/Character/CharacterManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Camera {

void GroundManager::SetReferences(Engine::Transform* ground) { _ground = Engine::Ref<Engine::Transform>(ground); }

void GroundManager::LateUpdate() {
    if (!SystemShouldRun()) return;
    Engine::Transform* ground = _ground.Get();
    const Gameplay::Character::CharacterManager* character = Gameplay::Character::CharacterManager::Instance();
    if (!ground || !character) return;
    const Engine::Vector3 position = ground->position();
    // Ground at (0, -1, 40) with the character at z = 52.5 goes to (0, -1, 52.5).
    ground->SetPosition({position.x, position.y, character->transform()->position().z});
}

}  // namespace TulverminkRemaster::Camera
