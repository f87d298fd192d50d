/*
 * Assembles the playable character with its input, skins, powers, shadow, floor and cameras in
 * code, and brings a run to life. The calls belong in a fixed order: PrepareCharacterServices
 * makes the persistent helpers, BuildCharacterRig creates the objects and links them, and
 * StartCharacterRun initialises and starts the systems. The CharacterRig struct ties the steps
 * together by carrying pointers to the parts. Building only wires components to one another;
 * nearly all behaviour begins in the last step.
 */
#include "Scenes/CharacterRig.h"

#include <stdexcept>

#include "Camera/CameraFollow.h"
#include "Camera/CameraGlobalSettings.h"
#include "Camera/CameraSettings.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"
#include "Gameplay/Character/PowerUp/VegaPower.h"
#include "Gameplay/Character/PowerUp/VikingPower.h"
#include "Gameplay/Character/Skins/CharacterShadowController.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/SkinComponents.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Services/DoubleTapDetector.h"
#include "Services/SwipeDetector.h"
#include "Services/Timer/PausableTimerManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldBendCamera.h"
#include "engine/render/WorldBendController.h"

namespace TulverminkRemaster::Scenes {

using namespace Gameplay::Character;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The name under which the feature is registered and later looked up, so both places must use this
// constant.
constexpr const char* kVegaShieldFeature = "VegaShield";

// The capsule: as tall as the skins' models, slim enough to pass between lanes.
constexpr float kCapsuleRadius = 0.35f;
// With the centre at 0.8, half the height, the capsule runs from 0 to 1.6, so the character's
// origin lies at its feet. Change the height and the centre together.
constexpr float kCapsuleHeight = 1.6f;
const Vector3 kCapsuleCenter{0, 0.8f, 0};
constexpr float kSkinWidth = 0.02f;
constexpr float kSlopeLimit = 50.0f;
// A unit disc scaled to 0.9 wide at the 0.02 resting gap: 0.9 / (0.1 - 0.02).
constexpr float kShadowScale = 11.25f;
// The floor kept under the character, and the tiles it is drawn in.
constexpr float kFloorLength = 40;
// Eight tiles over a length of 40 make each tile 5 long. The loop that places them derives
// everything from these values.
constexpr int kFloorTiles = 8;
constexpr float kFloorTileLength = kFloorLength / kFloorTiles;
// The camera's start offset from the character, as the ground set-up has it.
const Vector3 kCameraStartOffset{0, 3.5f, -6.0f};

Sprite Icon(const char* name) { return Sprite{std::string("sprites/icons/") + name + ".png"}; }

// The child copies its parent's layer at this moment, so a parent's layer has to be set before its
// children are made; a later change does not reach them through this helper. The false argument
// keeps the child's local values instead of its world position.
GameObject* Child(Transform* parent, const char* name, Vector3 localPosition = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    go->SetLayer(parent->gameObject()->layer());
    return go;
}

void Mesh(GameObject* go, const char* mesh, Color color) {
    go->AddComponent<Engine::MeshFilter>();
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
}

// Turns an unknown layer name into an exception, so a mistake in the layer table stops the build
// at once instead of leaving objects on layer -1.
int Layer(const char* name) {
    const int layer = Engine::LayerTable::NameToLayer(name);
    if (layer < 0) throw std::runtime_error(std::string("The layer table has no layer named ") + name);
    return layer;
}

}  // namespace

// Can be called before every run: each persistent object is made only if it is not there yet,
// while the skin component registration is repeated each time.
void PrepareCharacterServices() {
    RegisterSkinComponents();
    Engine::Scene* persistent = Engine::SceneManager::PersistentScene();
    // The timer manager sits in the persistent scene, so it outlives a single run;
    // StartCharacterRun resets it for that reason.
    if (!Services::PausableTimerManager::Instance()) {
        GameObject* go = GameObject::Create("PausableTimerManager", persistent);
        go->AddComponent<Services::PausableTimerManager>()->Initialize();
    }
    if (!Utilities::UtilitiesMono::Instance()) {
        GameObject* go = GameObject::Create("UtilitiesMono", persistent);
        go->AddComponent<Utilities::UtilitiesMono>()->Initialize();
    }
    // The feature is set up only when it is first created. Colour and scale are read from the
    // render settings at that point, and later calls leave the existing feature as it is.
    if (!Engine::RenderFeature::Find(kVegaShieldFeature)) {
        GameObject* go = GameObject::Create("VegaShieldFeature", persistent);
        auto* feature = go->AddComponent<Engine::RenderFeature>();
        feature->SetFeatureName(kVegaShieldFeature);
        // The shield's glow: a translucent shell around the character while the feature is on.
        const Engine::RenderSettings& look = Engine::RenderSettings::Current();
        feature->SetShell(Engine::LayerTable::NameToLayer("Player"), look.shieldColor(), look.shieldScale());
    }
}

// Parts are created first and linked through the SetReferences calls afterwards, since several of
// them refer to each other. GlobalData and GlobalStaticData must already exist, as their instances
// are used without a check.
CharacterRig BuildCharacterRig() {
    CharacterRig rig;

    // Input first: the detectors' pulses are then fresh when the run systems read them.
    GameObject* input = GameObject::Create("Input");
    rig.swipeDetector = input->AddComponent<Services::SwipeDetector>();
    rig.doubleTapDetector = input->AddComponent<Services::DoubleTapDetector>();
    rig.inputManager = input->AddComponent<CharacterInputManager>();

    GameObject* character = GameObject::Create("Character");
    rig.character = character;
    // Set before any child is added, because Child passes this layer on to the feet, skin, shield,
    // magnet and shadow.
    character->SetLayer(Layer("Player"));
    character->transform()->SetPosition(GlobalData::Instance()->CharacterStartPosition());
    rig.controller = character->AddComponent<Engine::CharacterController>();
    rig.controller->SetRadius(kCapsuleRadius);
    rig.controller->SetHeight(kCapsuleHeight);
    rig.controller->SetCenter(kCapsuleCenter);
    rig.controller->SetSkinWidth(kSkinWidth);
    rig.controller->SetSlopeLimit(kSlopeLimit);
    // With a step offset of zero the controller does not lift the character onto ledges by itself.
    rig.controller->SetStepOffset(0);

    // Ground and fly versions of movement and animation are both added here, side by side on one
    // object. StartCharacterRun sees to it that the flying pair begins paused.
    rig.manager = character->AddComponent<CharacterManager>();
    rig.groundMovement = character->AddComponent<CharacterGroundMovement>();
    rig.flyMovement = character->AddComponent<CharacterFlyMovement>();
    rig.groundAnimation = character->AddComponent<CharacterGroundAnimationController>();
    rig.flyAnimation = character->AddComponent<CharacterFlyAnimationController>();
    rig.collisionDetector = character->AddComponent<CharacterCollisionDetector>();
    rig.deadSensor = character->AddComponent<CharacterDeadSensor>();
    rig.collectables = character->AddComponent<CharacterCollectableManager>();
    rig.flyPower = character->AddComponent<TulverminkFlyPower>();
    rig.vikingPower = character->AddComponent<VikingPower>();
    rig.vegaPower = character->AddComponent<VegaPower>();

    Transform* t = character->transform();
    rig.feet = Child(t, "FeetOfChar")->transform();

    GameObject* skins = Child(t, "Skin");
    rig.skinManager = skins->AddComponent<CharacterSkinManager>();
    // Only names the skins. These references have to be filled before StartCharacterRun awaits the
    // skin manager's Initialize.
    rig.skinManager->_tulvermink_Default = {"skins/Tulvermink_Default"};
    rig.skinManager->_tulvermink_Ninja = {"skins/Tulvermink_Ninja"};
    rig.skinManager->_tulvermink_Fire = {"skins/Tulvermink_Fire"};
    rig.skinManager->_viking_Default = {"skins/Viking_Default"};
    rig.skinManager->_viking_Wise = {"skins/Viking_Wise"};
    rig.skinManager->_viking_Rabbit = {"skins/Viking_Rabbit"};
    rig.skinManager->_vega_Default = {"skins/Vega_Default"};
    rig.skinManager->_vega_Heart = {"skins/Vega_Heart"};

    rig.shield = Child(t, "Shield", kCapsuleCenter);
    rig.shield->transform()->SetLocalScale({1.6f, 2.0f, 1.6f});
    Mesh(rig.shield, "Sphere", Color(0.55f, 0.75f, 1.0f, 0.35f));
    // The shield mesh starts switched off; the manager, the fly power and the Vega power all
    // receive this same object below.
    rig.shield->SetActive(false);

    GameObject* magnet = Child(t, "Magnet", kCapsuleCenter);
    rig.magnet = magnet->AddComponent<CharacterMoneyMagnet>();

    GameObject* shadowRoot = Child(t, "Shadow");
    rig.shadowController = shadowRoot->AddComponent<CharacterShadowController>();
    rig.shadow = Child(shadowRoot->transform(), "Blob");
    rig.shadow->transform()->SetLocalScale({kShadowScale, kShadowScale, kShadowScale});
    Mesh(rig.shadow, "Disc", Color(0, 0, 0, 0.35f));
    rig.shadowController->SetShadow(rig.shadow);

    // Finds the feature that PrepareCharacterServices registered, which is why that function has
    // to run before this one.
    rig.vegaShield = Engine::RenderFeature::Find(kVegaShieldFeature);
    // The mesh shield and the render feature change places between these calls. Their types
    // differ, so the compiler catches a mix-up there, but not one between the two icons of the fly
    // power.
    rig.manager->SetReferences(rig.controller, rig.feet, rig.flyPower, rig.vikingPower, rig.vegaPower, rig.vegaShield,
                               rig.shield, Icon("shield"));
    rig.flyPower->SetReferences(rig.shield, rig.vegaShield, Icon("fly"), Icon("guard"));
    rig.vegaPower->SetReferences(rig.vegaShield, rig.shield, Icon("shield"));
    rig.vikingPower->SetReferences(Icon("magnet"));

    // The floor wherever no road is laid, kept under the character.
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(Layer("Ground"));
    rig.ground = ground->transform();
    // Centred on the character along the run, so the floor reaches 20 ahead and 20 behind.
    rig.ground->SetPosition({0, 0, character->transform()->position().z});
    auto* floor = ground->AddComponent<Engine::BoxCollider>();
    // A centre at -0.5 with a height of 1 puts the top of the collider at exactly 0, level with
    // the tops of the drawn tiles.
    floor->SetCenter({0, -0.5f, 0});
    floor->SetSize({12, 1, kFloorLength});
    // Drawn as tiles no longer than a road tile and no wider than the road: the world bend moves
    // each vertex, so one long box would tilt under the road and show the road's front edge as a
    // dark band at the start of a run, and a wider one would cover the grass beside the road.
    const float roadWidth = GlobalStaticData::LANE_COUNT * GlobalStaticData::Instance()->LaneWidth();
    for (int i = 0; i < kFloorTiles; ++i) {
        // Gives the middle of tile i, with the whole row centred on the ground object. Tile 0 lies
        // at 0.5 * 5 - 20 = -17.5 and tile 7 at 7.5 * 5 - 20 = 17.5, so together they cover -20 to
        // 20 without gaps, the same stretch as the collider.
        const float z = (static_cast<float>(i) + 0.5f) * kFloorTileLength - kFloorLength * 0.5f;
        // Tiles are children of the ground, so moving that one transform carries the collider and
        // the drawn floor together.
        GameObject* tile = Child(rig.ground, "Mesh", {0, -0.5f, z});
        tile->transform()->SetLocalScale({roadWidth, 1, kFloorTileLength});
        Mesh(tile, "Box", Color(0.29f, 0.29f, 0.32f, 1));
    }
    GameObject* systems = GameObject::Create("WorldFollowers");
    rig.groundManager = systems->AddComponent<Camera::GroundManager>();
    rig.groundManager->SetReferences(rig.ground);

    GameObject* cameraRig = GameObject::Create("CameraRig");
    // Above and behind the character: for a character at the origin the camera starts at 0, 3.5,
    // -6.
    cameraRig->transform()->SetPosition(character->transform()->position() + kCameraStartOffset);
    rig.camera = cameraRig->AddComponent<Engine::Camera>();
    rig.worldBendCamera = cameraRig->AddComponent<Engine::WorldBendCamera>();
    rig.cameraFollow = cameraRig->AddComponent<Camera::CameraFollow>();
    rig.cameraFollow->SetReferences(rig.camera, rig.worldBendCamera);
    // The camera is authored in the ground set-up the run starts in, so the switch at the start
    // has nothing to turn or zoom and the first frames show the road as the run goes on.
    const Camera::CameraGlobalSettings* cameraSettings = Camera::CameraGlobalSettings::TryInstance();
    // Both the global settings and their ground entry may be missing; the camera then keeps its
    // default angle and field of view. Inside this block the name "ground" means the camera
    // settings and hides the floor object above.
    if (const Camera::CameraSettings* ground = cameraSettings ? cameraSettings->GroundCameraSettings() : nullptr) {
        cameraRig->transform()->SetEulerAngles({ground->Rotation(), 0, 0});
        rig.camera->SetFieldOfView(ground->FieldOfView());
        // The bend camera is given the same field of view as the real camera, so the two agree
        // from the start.
        rig.worldBendCamera->SetFieldOfView(ground->FieldOfView());
    }

    GameObject* bend = GameObject::Create("CurvedWorld");
    rig.worldBend = bend->AddComponent<Engine::WorldBendController>();
    rig.curvedWorld = bend->AddComponent<Camera::CurvedWorldManager>();
    rig.curvedWorld->SetReferences(rig.worldBend);
    return rig;
}

// A coroutine that takes the rig by reference and goes on using it after waiting, so the caller
// must keep the rig alive until the task has finished.
Engine::Task<void> StartCharacterRun(CharacterRig& rig) {
    // Comes before any Initialize, so handlers that the systems add while initialising are not
    // affected by the reset.
    CharacterEvents::ResetActions();
    // The one point where this function waits. Everything after it runs in one stretch, with the
    // skins ready before the first system is initialised.
    co_await rig.skinManager->Initialize();

    // All systems are initialised before any of them is started, so a system that reaches for
    // another on starting finds it set up. A new system needs its Initialize in this block and its
    // StartSystem below.
    rig.curvedWorld->Initialize();
    rig.groundAnimation->Initialize();
    rig.manager->Initialize();
    rig.groundMovement->Initialize();
    rig.deadSensor->Initialize();
    rig.inputManager->Initialize();
    rig.cameraFollow->Initialize();
    rig.collisionDetector->Initialize();
    rig.collectables->Initialize();
    rig.shadowController->Initialize();
    rig.flyMovement->Initialize();
    rig.flyAnimation->Initialize();
    rig.swipeDetector->Initialize();
    rig.doubleTapDetector->Initialize();
    rig.magnet->Initialize();
    rig.groundManager->Initialize();

    // Puts the character back at the start position and then restarts the ground controllers, so
    // the run begins on foot.
    rig.groundMovement->SetPos(GlobalData::Instance()->CharacterStartPosition(), true);
    rig.groundMovement->StartAgainController();
    rig.groundAnimation->StartAgainController();
    rig.cameraFollow->UseGroundCameraSettings();
    // The flying pair is paused before it is started, so it takes part in the run's set-up without
    // taking over from the ground pair.
    rig.flyMovement->Pause();
    rig.flyAnimation->Pause();
    rig.flyMovement->StartSystem();
    rig.flyAnimation->StartSystem();
    // Clears the persistent manager of what an earlier run may have left, before the systems of
    // this run start. Without a manager the step is skipped.
    if (auto* timers = Services::PausableTimerManager::Instance()) timers->ResetSystem();

    // Camera, sensors, input and followers start ahead of the mover, so they are already running
    // when the character begins to move.
    rig.cameraFollow->StartSystem();
    rig.curvedWorld->StartSystem();
    rig.deadSensor->StartSystem();
    rig.manager->StartSystem();
    rig.collisionDetector->StartSystem();
    rig.inputManager->StartSystem();
    rig.shadowController->StartSystem();
    rig.magnet->StartSystem();
    rig.groundManager->StartSystem();
    // The ground pair has no StartSystem call of its own by name; it starts here only as the
    // current animation and movement. Movement comes last, and a missing instance is passed over.
    if (auto* anim = CharacterAnimationControllerAbstract::CurrentInstance()) anim->StartSystem();
    if (auto* mover = CharacterMovementAbstract::CurrentInstance()) mover->StartSystem();
}

}  // namespace TulverminkRemaster::Scenes
