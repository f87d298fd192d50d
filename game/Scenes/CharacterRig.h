#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/task/Task.h"

namespace Engine {
class Camera;
class CharacterController;
class GameObject;
class RenderFeature;
class Transform;
class WorldBendCamera;
class WorldBendController;
}  // namespace Engine

namespace TulverminkRemaster::Services {
class SwipeDetector;
class DoubleTapDetector;
}  // namespace TulverminkRemaster::Services

namespace TulverminkRemaster::Camera {
class CameraFollow;
class CurvedWorldManager;
class GroundManager;
}  // namespace TulverminkRemaster::Camera

namespace TulverminkRemaster::Gameplay::Character {
class CharacterManager;
class CharacterGroundMovement;
class CharacterFlyMovement;
class CharacterGroundAnimationController;
class CharacterFlyAnimationController;
class CharacterCollisionDetector;
class CharacterDeadSensor;
class CharacterCollectableManager;
class CharacterInputManager;
class CharacterMoneyMagnet;
class CharacterShadowController;
class CharacterSkinManager;
class TulverminkFlyPower;
class VikingPower;
class VegaPower;
}  // namespace TulverminkRemaster::Gameplay::Character

namespace TulverminkRemaster::Scenes {

// Everything the character is made of in the game scene, built in code: the input detectors,
// the character object with its systems, children and capsule, the ground follower, the camera
// rig and the world bend. The run's initializer and the tests use the same rig.
struct CharacterRig {
    Services::SwipeDetector* swipeDetector = nullptr;
    Services::DoubleTapDetector* doubleTapDetector = nullptr;
    Gameplay::Character::CharacterInputManager* inputManager = nullptr;

    Engine::GameObject* character = nullptr;
    Engine::CharacterController* controller = nullptr;
    Gameplay::Character::CharacterManager* manager = nullptr;
    Gameplay::Character::CharacterGroundMovement* groundMovement = nullptr;
    Gameplay::Character::CharacterFlyMovement* flyMovement = nullptr;
    Gameplay::Character::CharacterGroundAnimationController* groundAnimation = nullptr;
    Gameplay::Character::CharacterFlyAnimationController* flyAnimation = nullptr;
    Gameplay::Character::CharacterCollisionDetector* collisionDetector = nullptr;
    Gameplay::Character::CharacterDeadSensor* deadSensor = nullptr;
    Gameplay::Character::CharacterCollectableManager* collectables = nullptr;
    Gameplay::Character::TulverminkFlyPower* flyPower = nullptr;
    Gameplay::Character::VikingPower* vikingPower = nullptr;
    Gameplay::Character::VegaPower* vegaPower = nullptr;

    Engine::Transform* feet = nullptr;
    Gameplay::Character::CharacterSkinManager* skinManager = nullptr;
    Engine::GameObject* shield = nullptr;
    Gameplay::Character::CharacterMoneyMagnet* magnet = nullptr;
    Gameplay::Character::CharacterShadowController* shadowController = nullptr;
    Engine::GameObject* shadow = nullptr;
    Engine::RenderFeature* vegaShield = nullptr;

    Engine::Transform* ground = nullptr;
    Camera::GroundManager* groundManager = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::WorldBendCamera* worldBendCamera = nullptr;
    Camera::CameraFollow* cameraFollow = nullptr;
    Engine::WorldBendController* worldBend = nullptr;
    Camera::CurvedWorldManager* curvedWorld = nullptr;
};

// Registers the character's template components (skins) and makes sure the persistent services
// the character needs (timers, delayed actions, the shield's render feature) exist. Settings
// (GlobalData, GlobalStaticData, CharacterSettings, CharacterAnimationSettings, the camera set-ups)
// must already be loaded.
void PrepareCharacterServices();

// Builds the rig in the active scene, creation order being update order: the detectors first, so
// that a swipe reaches its consumers in its own frame.
CharacterRig BuildCharacterRig();

// The character's share of starting a run, in the run initializer's order: events cleared, the
// skin awaited, the systems initialised, the character placed at the start position, the ground
// pair made current, the flight pair started but paused, old timers dropped, and the systems
// started. Fails when the skin cannot be placed.
Engine::Task<void> StartCharacterRun(CharacterRig& rig);

}  // namespace TulverminkRemaster::Scenes
