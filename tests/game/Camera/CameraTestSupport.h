/*
 * Gives camera tests a small scene: a rig with the camera and its follower, the curved world, the
 * ground, and a character whose movement the test controls. SetUp builds and wires the objects, an
 * optional LoadCameraSettings writes set-ups to a temporary folder and loads them, and StartRun
 * brings the followers to life. From then on a test moves the character through FakeMover, steps
 * frames and reads the camera back. The folder is made on the first written asset and removed in
 * TearDown.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Camera/CameraFollow.h"
#include "Camera/CameraGlobalSettings.h"
#include "Camera/CameraSettings.h"
#include "Camera/CurvedWorldManager.h"
#include "Camera/GroundManager.h"
#include "EngineTest.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "GlobalData.h"
#include "engine/core/Engine.h"
#include "engine/io/AssetPaths.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBendCamera.h"
#include "engine/render/WorldBendController.h"
#include "engine/tween/Tweens.h"

namespace CameraTests {

using Engine::Vector3;
using TulverminkRemaster::Camera::CameraFollow;
using TulverminkRemaster::Camera::CameraGlobalSettings;
using TulverminkRemaster::Camera::CameraSettings;
using TulverminkRemaster::Camera::CurvedWorldManager;
using TulverminkRemaster::Camera::GroundManager;
using TulverminkRemaster::Gameplay::Character::CharacterEvents;
using TulverminkRemaster::Gameplay::Character::CharacterManager;
using TulverminkRemaster::Gameplay::Character::CharacterMovementAbstract;

// The current mover as the camera sees it: a position, a jump state, and an optional steady run.
class FakeMover : public CharacterMovementAbstract {
public:
    void MakeCurrent() { SetCurrentInstance(this); }
    void Update() override {
        // At speed 0 the position is left alone, so a test can place the character by hand.
        // Otherwise z grows with the frame time: speed 10 over 0.02 s adds 0.2.
        if (forwardSpeed != 0) {
            Vector3 p = transform()->position();
            p.z += forwardSpeed * Engine::Time::deltaTime();
            transform()->SetPosition(p);
        }
    }

    Vector3 JumpStartPoint() const override { return jumpStart; }
    float VerticalVelocity() const override { return 0; }
    bool IsJumping() const override { return jumping; }
    // This mover never reports a fall; it is either jumping or grounded, as `jumping` says.
    bool IsFalling() const override { return false; }
    bool IsGrounded() const override { return !jumping; }
    bool IsCrouching() const override { return false; }
    void StartAgainController() override {}
    void HandleWantToGoLeftInput() override {}
    void HandleWantToGoRightInput() override {}

    // Set by the test along with `jumping`; nothing here records the point when a jump begins.
    Vector3 jumpStart{};
    bool jumping = false;
    float forwardSpeed = 0;
};

// One camera set-up as written to its file; defaults are the shipped ground values.
struct CameraSetUp {
    Vector3 offset{0, 3.5f, -6};
    float divider = 1.5f;
    float smooth = 0.3f;
    float shakeDuration = 0.3f;
    float shakeStrength = 0.25f;
    int vibrato = 10;
    float zSmooth = 0.05f;
    float rotation = 18;
    float fieldOfView = 60;

    std::string Json() const {
        std::ostringstream s;
        // Nine significant digits are enough for a float to survive the trip through text: 0.3f is
        // written as 0.300000012 and reads back as the same value.
        s.precision(9);
        s << "{\"_cameraOffset\": [" << offset.x << ", " << offset.y << ", " << offset.z << "], \"_xAxisDivider\": "
          << divider << ", \"_cameraSmoothSpeed\": " << smooth << ", \"_shakeDuration\": " << shakeDuration
          << ", \"_shakeStrength\": " << shakeStrength << ", \"_shakeVibrato\": " << vibrato
          << ", \"_zSmoothSpeed\": " << zSmooth << ", \"_rotation\": " << rotation
          << ", \"_fieldOfView\": " << fieldOfView << "}";
        return s.str();
    }
};

// Differs from the ground set-up in offset, rotation and field of view, so a switch shows in these
// three; smoothing and shake stay alike.
inline CameraSetUp FlySetUp() {
    CameraSetUp fly;
    fly.offset = {0, 5, -7};
    fly.rotation = 28;
    fly.fieldOfView = 70;
    return fly;
}

// A character with feet, the camera rig and the two followers, wired as the scene builder does.
// The followers are created before the character, so only their LateUpdate can see this
// frame's move.
class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These two resets are static calls: what they clear is shared by the tests of one process
        // and would otherwise carry over from an earlier one.
        CharacterEvents::ResetActions();
        TulverminkRemaster::Gameplay::Character::CharacterOutlets::Reset();
        ASSERT_TRUE(TulverminkRemaster::GlobalData::LoadAndInitialize());
        // Passed by address; `input` is a fixture member, so it still exists while the base
        // TearDown runs.
        Engine::Input::SetSource(&input);

        rig = Engine::GameObject::Create("CameraRig");
        camera = rig->AddComponent<Engine::Camera>();
        bendCamera = rig->AddComponent<Engine::WorldBendCamera>();
        follow = rig->AddComponent<CameraFollow>();
        follow->SetReferences(camera, bendCamera);

        Engine::GameObject* bend = Engine::GameObject::Create("CurvedWorld");
        bendController = bend->AddComponent<Engine::WorldBendController>();
        curved = bend->AddComponent<CurvedWorldManager>();
        curved->SetReferences(bendController);

        ground = Engine::GameObject::Create("Ground")->transform();
        ground->SetPosition({0, -0.5f, 0});
        groundManager = Engine::GameObject::Create("GroundManager")->AddComponent<GroundManager>();
        groundManager->SetReferences(ground);

        character = Engine::GameObject::Create("Character");
        feet = Engine::GameObject::Create("FeetOfChar")->transform();
        feet->SetParent(character->transform(), false);
        mover = character->AddComponent<FakeMover>();
        mover->MakeCurrent();
        manager = character->AddComponent<CharacterManager>();
        // Just the feet are real. The other references are null or empty, so a test here can use
        // the parts of the manager that do without them.
        manager->SetReferences(nullptr, feet, nullptr, nullptr, nullptr, nullptr, nullptr, {});
    }

    void TearDown() override {
        EngineTest::TearDown();
        // _root stays empty when the test wrote no asset, and then there is nothing to delete.
        if (!_root.empty()) std::filesystem::remove_all(_root);
    }

    // Writes the two set-ups to an assets folder of this test and loads the global settings
    // naming them.
    void LoadCameraSettings(const CameraSetUp& groundSetUp, const CameraSetUp& flySetUp,
                            float rotationSwitch = 0.5f, float fieldOfViewSwitch = 0.5f) {
        // The files come first: WriteAsset sets _root, and LoadGlobalSettings needs it to resolve
        // the relative paths in the text below.
        WriteAsset("settings/Ground.json", groundSetUp.Json());
        WriteAsset("settings/Fly.json", flySetUp.Json());
        std::ostringstream global;
        global << "{\"_groundCameraSettings\": \"settings/Ground.json\", "
               << "\"_flyCameraSettings\": \"settings/Fly.json\", "
               << "\"_rotationSwitchDuration\": " << rotationSwitch
               << ", \"_fieldOfViewSwitchDuration\": " << fieldOfViewSwitch << "}";
        // ASSERT_TRUE returns from this helper alone; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(LoadGlobalSettings(global.str()));
    }

    // A file in this test's assets folder.
    void WriteAsset(const std::string& path, const std::string& text) {
        if (_root.empty()) {
            // Named after the running test, so two tests do not share files. Parameterised names
            // contain slashes, which would make nested folders: suite Set/Case with test Run/0
            // becomes camera-settings-Set_Case-Run_0.
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string("camera-settings-") + test->test_suite_name() + "-" + test->name();
            for (char& c : name)
                if (c == '/') c = '_';
            _root = std::filesystem::temp_directory_path() / name;
        }
        const std::filesystem::path file = _root / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // when the method returns.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Loads global camera settings from `text`, following its paths into this test's folder.
    Engine::SettingsLoadResult<CameraGlobalSettings> LoadGlobalSettings(const std::string& text) {
        // The asset root is global state, so it is copied here and put back after the load, also
        // when the result holds a failure. Otherwise later loads would look in this test's folder.
        const std::string saved = Engine::AssetPaths::Root();
        Engine::AssetPaths::SetRoot(_root.string());
        auto result = CameraGlobalSettings::LoadAndInitialize(text, "CameraGlobalSettings.json");
        Engine::AssetPaths::SetRoot(saved);
        return result;
    }

    // Initialize and start the three followers for a run on the ground set-up.
    void StartRun() {
        // The character manager is initialised first, then the three followers, and no follower
        // starts before the last of them is initialised. The ground set-up is chosen at the end,
        // on a camera follower that has started. No settings file is loaded here.
        manager->Initialize();
        follow->Initialize();
        curved->Initialize();
        groundManager->Initialize();
        follow->StartSystem();
        curved->StartSystem();
        groundManager->StartSystem();
        follow->UseGroundCameraSettings();
    }

    Vector3 CameraPosition() const { return rig->transform()->position(); }

    Engine::ScriptedInputSource input;
    // Plain pointers filled in by SetUp; the fixture deletes none of them.
    Engine::GameObject* rig = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::WorldBendCamera* bendCamera = nullptr;
    CameraFollow* follow = nullptr;
    Engine::WorldBendController* bendController = nullptr;
    CurvedWorldManager* curved = nullptr;
    Engine::Transform* ground = nullptr;
    GroundManager* groundManager = nullptr;
    Engine::GameObject* character = nullptr;
    Engine::Transform* feet = nullptr;
    FakeMover* mover = nullptr;
    CharacterManager* manager = nullptr;

private:
    std::filesystem::path _root;
};

}  // namespace CameraTests
