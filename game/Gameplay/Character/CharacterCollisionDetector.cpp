/*
 * Sorts the character's physics contacts by the component found on the touched object and hands
 * each to the singleton that acts on it. Trigger contacts can end at the collectables, a tutorial
 * step or the dead sensor, while controller contacts go to the dead sensor alone. Both handlers
 * drop contacts while SystemShouldRun() is false, and both use PointedObstacle() for the lookup.
 * Receivers are looked up per contact, and a missing one turns the contact into a no-op.
 */
#include "Gameplay/Character/CharacterCollisionDetector.h"

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "InGameLevelGeneration/MoneyPointer.h"
#include "InGameLevelGeneration/ObstaclePointer.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// Gives null for a null object, an object without an ObstaclePointer and a pointer that points at
// nothing, so callers need one test for all three.
InGameLevelGeneration::Obstacle* PointedObstacle(const Engine::GameObject* object) {
    if (!object) return nullptr;
    const auto* pointer = object->GetComponent<InGameLevelGeneration::ObstaclePointer>();
    return pointer ? pointer->Pointer() : nullptr;
}

void ProcessObstacleHit(InGameLevelGeneration::Obstacle& obstacle, const Engine::Collider* collider) {
    if (CharacterDeadSensor* sensor = CharacterDeadSensor::Instance()) sensor->ProcessHit(obstacle, collider);
}

}  // namespace

void CharacterCollisionDetector::OnTriggerEnter(Engine::Collider& other) {
    if (!SystemShouldRun()) return;
    Engine::GameObject* object = other.gameObject();

    if (InGameLevelGeneration::Obstacle* obstacle = PointedObstacle(object)) {
        // A pick-up arrives as an Obstacle too, so this cast has to come before the final branch;
        // otherwise the dead sensor would judge it as a hit.
        if (auto* powerUp = dynamic_cast<InGameLevelGeneration::PowerUp*>(obstacle)) {
            if (CharacterCollectableManager* collectables = CharacterCollectableManager::Instance())
                collectables->PowerUpHit(*powerUp);
        } else if (auto* step = obstacle->gameObject()->GetComponent<Tutorial::WaitForInputTutorialObject>()) {
            // A tutorial step is a prompt, never a hit.
            if (ITutorialSteps* steps = CharacterOutlets::TutorialSteps()) steps->Activate(*step);
        } else {
            ProcessObstacleHit(*obstacle, &other);
        }
    }

    // A trigger may carry both pointers; the coin counts independently of the obstacle.
    if (const auto* pointer = object->GetComponent<InGameLevelGeneration::MoneyPointer>())
        if (InGameLevelGeneration::Money* money = pointer->Pointer())
            if (CharacterCollectableManager* collectables = CharacterCollectableManager::Instance())
                collectables->MoneyHit(*money);
}

void CharacterCollisionDetector::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
    if (!SystemShouldRun()) return;
    const Engine::GameObject* object = hit.gameObject;
    // A hit without an object falls back to the collider's own; with neither, the lookup gets null
    // and the contact is dropped.
    if (!object && hit.collider) object = hit.collider->gameObject();
    if (InGameLevelGeneration::Obstacle* obstacle = PointedObstacle(object)) ProcessObstacleHit(*obstacle, hit.collider);
}

}  // namespace TulverminkRemaster::Gameplay::Character
