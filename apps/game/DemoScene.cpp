/*
 * Builds a scene in which a character runs forward on its own and changes lanes on key presses.
 * BuildDemoScene makes the character, camera rig and bend controller, then StartTrack tries to
 * stream the default map; if that returns false, a strip of coloured tiles is built instead and
 * recycled ahead of the character. DemoRunner moves the character in Update, and the camera and
 * bend follow in LateUpdate. The presence of a GameSpeedMultiplierCalculator tells the runner
 * which track it is on: with one, the speed is scaled and grid steps are reported to the section
 * controller; without one, the speed is constant.
 */
#include "DemoScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ICharacterGridStepSource.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/SectionControllerSettings.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/MapFolderSectionLists.h"
#include "InGameLevelGeneration/SectionPools.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBendCamera.h"
#include "engine/render/WorldBendController.h"

namespace TulverminkRemaster::Demo {

using Engine::Color;
using Engine::GameObject;
using Engine::KeyCode;
using Engine::Transform;
using Engine::Vector3;

namespace {

constexpr float kLaneWidth = 2.5f;
constexpr float kRunSpeed = 10.0f;
// Sideways units per second: crossing one lane of 2.5 takes about 0.18 seconds.
constexpr float kLaneChangeSpeed = 14.0f;
constexpr float kTileLength = 30.0f;
constexpr int kTileCount = 4;
// The ground camera set-up.
const Vector3 kCameraOffset{0.0f, 3.5f, -6.0f};
constexpr float kCameraPitch = 18.0f;
constexpr float kCameraFieldOfView = 60.0f;
// The camera goes only part of the way sideways with the character: at x = 2.5 it aims for about
// 1.67.
constexpr float kXAxisDivider = 1.5f;

// Takes the colour as 0xRRGGBB and scales each byte to 0..1: 0xE67E22 has the bytes 230, 126 and
// 34, giving about 0.90, 0.49 and 0.13.
Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Position, angles and scale are all in the parent's space, so a tile or the character carries its
// shapes along when it moves.
GameObject* Shape(Transform* parent, const char* name, const char* mesh, Vector3 position, Vector3 scale, Color color,
                  Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
    go->AddComponent<Engine::MeshFilter>();
    return go;
}

// Turns its object about y, as coins and pick-ups do.
class Spinner final : public Engine::Component {
public:
    void Update() override {
        // At 120 degrees a second a full turn takes three seconds. The turn is in world space
        // because coins are tipped 90 degrees about x; about their own y axis they would roll in
        // place instead of turning upright.
        transform()->Rotate({0.0f, 120.0f * Engine::Time::deltaTime(), 0.0f}, Engine::Space::World);
    }
};

// One stretch of track with something of every kind on it; the tile's index shifts the lanes.
GameObject* BuildTile(int index) {
    GameObject* tile = GameObject::Create("Tile" + std::to_string(index));
    Transform* t = tile->transform();
    // A tile's origin is its near edge, so tile 2 covers z from 60 to 90. The recycling in
    // DemoRunner::Update relies on this.
    t->SetPosition({0.0f, 0.0f, kTileLength * static_cast<float>(index)});
    const float half = kTileLength * 0.5f;
    // The ground lies at -0.02, just under the road's top at 0 (centre -0.05 plus half of 0.1), so
    // the road covers it where they overlap.
    Shape(t, "Ground", "Quad", {0, -0.02f, half}, {60, 1, kTileLength}, Hex(0x5B8C3A));
    Shape(t, "Road", "Box", {0, -0.05f, half}, {8.2f, 0.1f, kTileLength}, Hex(0x4A4A52));
    // The marks sit at x = -1.25 and 1.25, halfway between the lane centres at -2.5, 0 and 2.5,
    // and start at z = 2, 8, 14, 20 and 26.
    for (float z = 2.0f; z < kTileLength; z += 6.0f)
        for (float x : {-kLaneWidth * 0.5f, kLaneWidth * 0.5f})
            Shape(t, "LaneMark", "Box", {x, 0.0f, z}, {0.12f, 0.02f, 2.0f}, Hex(0xE8E8E0));

    const int shift = index % 3;
    // Rotates the lanes by the shift and returns the lane's x. With shift 1, lane -1 becomes 0,
    // lane 0 becomes 1 and lane 1 wraps round to -1. Adding 1 before the remainder keeps the
    // operand from going negative, where % would give a negative result.
    auto lane = [&](int l) { return kLaneWidth * static_cast<float>((l + shift + 1) % 3 - 1); };
    Shape(t, "Barrier", "Box", {lane(-1), 0.4f, 6.0f}, {2.0f, 0.8f, 0.3f}, Hex(0xD94436));
    Shape(t, "Bar", "Box", {lane(0), 1.6f, 10.0f}, {2.2f, 0.3f, 0.3f}, Hex(0xF08C2A));
    for (float side : {-1.05f, 1.05f})
        Shape(t, "Post", "Cylinder", {lane(0) + side, 0.9f, 10.0f}, {0.18f, 1.8f, 0.18f}, Hex(0x6C7A89));
    Shape(t, "Block", "Box", {lane(1), 1.5f, 16.0f}, {2.0f, 3.0f, 2.0f}, Hex(0x6C7A89));
    Shape(t, "Ramp", "Wedge", {lane(-1), 0.75f, 20.0f}, {2.0f, 1.5f, 4.0f}, Hex(0xC9A227));
    for (int i = 0; i < 5; ++i) {
        Shape(t, "Coin", "Cylinder", {lane(0), 0.8f, 14.0f + 1.5f * static_cast<float>(i)}, {0.5f, 0.08f, 0.5f},
              Hex(0xFFD23F), {90, 0, 0})
            ->AddComponent<Spinner>();
    }
    GameObject* gem = Shape(t, "Gem", "Sphere", {lane(1), 0.9f, 24.0f}, {0.35f, 0.5f, 0.35f}, Hex(0x3FD0FF));
    gem->AddComponent<Spinner>();
    GameObject* power = Shape(t, "Power", "Box", {lane(0), 0.9f, 27.0f}, {0.6f, 0.6f, 0.6f}, Hex(0xC04DF0), {0, 45, 0});
    power->AddComponent<Spinner>();

    // Scenery in muted pastels on both sides.
    const std::array<unsigned, 4> pastels{0xB8D8BA, 0xD9DBBC, 0xF4C7AB, 0xB5C7E3};
    for (int i = 0; i < 3; ++i) {
        const float z = 5.0f + 10.0f * static_cast<float>(i);
        // Houses alternate sides: left, right, left on even tiles and the reverse on odd ones.
        // Trees and stones take the opposite side. Recycling moves a tile by four lengths, an even
        // number, so the alternation carries on across the join.
        const float side = (i + index) % 2 == 0 ? -1.0f : 1.0f;
        Shape(t, "House", "Box", {side * 9.0f, 1.5f, z}, {3.0f, 3.0f, 4.0f}, Hex(pastels[static_cast<std::size_t>(i)]));
        Shape(t, "Trunk", "Cylinder", {-side * 7.0f, 0.75f, z + 3.0f}, {0.4f, 1.5f, 0.4f}, Hex(0x9C7B5B));
        Shape(t, "Crown", "Sphere", {-side * 7.0f, 2.2f, z + 3.0f}, {1.8f, 1.8f, 1.8f}, Hex(0x8FBF8A));
        Shape(t, "Bush", "Capsule", {side * 6.0f, 0.4f, z + 6.0f}, {0.8f, 0.4f, 0.8f}, Hex(0xA7C4A0));
        Shape(t, "Stone", "Disc", {-side * 5.0f, 0.01f, z + 1.0f}, {1.5f, 1.0f, 1.5f}, Hex(0xCFCFC4));
    }
    return tile;
}

// Runs the character forward, moves it between the three lanes on A/D, keeps the tiles ahead, and
// drives the camera and the bend the way the run will.
class DemoRunner final : public Engine::Component, public Gameplay::ICharacterGridStepSource {
public:
    // Must be called before the first LateUpdate, which uses the camera and bend without a null
    // check. Entries of `tiles` may be null, as they are when the map is streamed.
    void Setup(Transform* camera, Engine::WorldBendController* bend, std::array<Transform*, kTileCount> tiles) {
        _camera = camera;
        _bend = bend;
        _tiles = tiles;
    }

    Engine::Event<int>& CharacterStepIntoNewGrid() override { return _gridSteps; }

    void Update() override {
        using Engine::Input;
        // The lane changes at once and is clamped to -1..1, so a press at the outer lane does
        // nothing; the position then slides towards it over the next frames.
        if (Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::LeftArrow)) _lane = std::max(-1, _lane - 1);
        if (Input::GetKeyDown(KeyCode::D) || Input::GetKeyDown(KeyCode::RightArrow)) _lane = std::min(1, _lane + 1);
        const float dt = Engine::Time::deltaTime();
        Vector3 p = transform()->position();
        p.x = Engine::Mathf::MoveTowards(p.x, kLaneWidth * static_cast<float>(_lane), kLaneChangeSpeed * dt);
        // On the streamed track the speed ramps as the character's will.
        const auto* ramp = Gameplay::GameSpeedMultiplierCalculator::Instance();
        // StartTrack adds the ramp only after the character settings have loaded, so they are read
        // only when a ramp exists.
        const float speed = ramp ? Gameplay::Character::CharacterSettings::Instance()->MoveSpeed() *
                                       ramp->GameSpeedMultiplier()
                                 : kRunSpeed;
        p.z += speed * dt;
        transform()->SetPosition(p);
        if (ramp) {
            const int gridIndex = GlobalStaticData::Instance()->GetGridIndex(p.z);
            // Listeners hear only changes of cell. The index starts at 0, so standing in cell 0
            // sends nothing, and a frame that crosses several cells sends just the last one.
            if (gridIndex != _gridIndex) {
                _gridIndex = gridIndex;
                _gridSteps.Invoke(gridIndex);
            }
        }

        for (Transform* tile : _tiles) {
            if (!tile) continue;
            Vector3 tp = tile->position();
            // A tile moves once its far edge is more than 10 behind the character, which is also
            // behind the camera at 6 back. Tile 0 ends at 30, so it moves when the character
            // passes 40 and lands at 120, exactly where tile 3 ends.
            if (tp.z + kTileLength < p.z - 10.0f) {
                tp.z += kTileLength * kTileCount;
                tile->SetPosition(tp);
            }
        }
    }

    // Done in the late pass so that the camera and bend use the position Update set in the same
    // frame.
    void LateUpdate() override {
        const Vector3 feet = transform()->position();
        const float dt = Engine::Time::deltaTime();
        const Vector3 target{feet.x / kXAxisDivider, kCameraOffset.y, feet.z + kCameraOffset.z};
        _camera->SetPosition(Vector3::SmoothDamp(_camera->position(), target, _velocity, 0.3f, dt));
        // The forward follow stays tight, as the run's does.
        Vector3 c = _camera->position();
        // Replaces the smoothed z with the exact target, leaving the damping to act sideways;
        // otherwise the camera would trail behind a character that never stops.
        c.z = target.z;
        _camera->SetPosition(c);
        _bend->SetVerticalOffset(feet.z);
        _bend->SetHorizontalOffset(feet.z);
    }

private:
    Transform* _camera = nullptr;
    Engine::WorldBendController* _bend = nullptr;
    std::array<Transform*, kTileCount> _tiles{};
    // SmoothDamp's running speed, which has to persist from one frame to the next for the motion
    // to stay smooth.
    Vector3 _velocity{};
    int _lane = 0;
    int _gridIndex = 0;
    Engine::Event<int> _gridSteps;
};

// Loads in order and stops at the first failure, leaving the later settings unloaded.
bool LoadTrackSettings() {
    return General::ObjectInstantiater::LoadAndInitialize() && GlobalStaticData::LoadAndInitialize() &&
           GlobalData::LoadAndInitialize() && Gameplay::Character::CharacterSettings::LoadAndInitialize() &&
           Gameplay::SectionControllerSettings::LoadAndInitialize();
}

// Streams the default map ahead of `runner`, as the run will; false when the map cannot be laid.
bool StartTrack(DemoRunner* runner) {
    InGameLevelGeneration::RegisterTrackComponents();
    if (!LoadTrackSettings()) return false;
    // The lists, pools and providers live as long as the window.
    static auto* lists = new InGameLevelGeneration::MapFolderSectionLists("Map_Default", false);
    // Both early returns come before the Run object exists, so no speed ramp is created and
    // DemoRunner falls back to kRunSpeed on the built strip.
    if (lists->ObstacleSectionDatas().empty() || lists->EnvironmentSectionDatas().empty()) return false;
    static auto* providers = new InGameLevelGeneration::TrackProviders();
    providers->Initialize();
    InGameLevelGeneration::SectionPools::CreateObjectPools(*lists);

    GameObject* run = GameObject::Create("Run");
    auto* speed = run->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    auto* sections = run->AddComponent<Gameplay::SectionController>();
    // The controller gets its section list and step source before Initialize, and both components
    // are initialized before either one is started.
    sections->SetSectionListSource(lists);
    sections->SetCharacterGridStepSource(runner);
    speed->Initialize();
    sections->Initialize();
    speed->StartSystem();
    sections->StartSystem();
    return true;
}

}  // namespace

void BuildDemoScene() {
    std::array<Transform*, kTileCount> tiles{};

    GameObject* character = GameObject::Create("Character");
    Shape(character->transform(), "Body", "Capsule", {0, 0.8f, 0}, {0.7f, 0.8f, 0.7f}, Hex(0xE67E22));
    Shape(character->transform(), "Head", "Sphere", {0, 1.85f, 0}, {0.55f, 0.55f, 0.55f}, Hex(0xF3D2B0));
    Shape(character->transform(), "Shadow", "Disc", {0, 0.01f, 0}, {1.0f, 1.0f, 1.0f}, Color(0, 0, 0, 0.35f));

    GameObject* rig = GameObject::Create("CameraRig");
    // This is also the follow target for a character at the origin, so the camera does not drift
    // into place at the start.
    rig->transform()->SetPosition(kCameraOffset);
    rig->transform()->SetEulerAngles({kCameraPitch, 0, 0});
    auto* camera = rig->AddComponent<Engine::Camera>();
    camera->SetFieldOfView(kCameraFieldOfView);
    rig->AddComponent<Engine::WorldBendCamera>()->SetFieldOfView(kCameraFieldOfView);

    GameObject* curved = GameObject::Create("CurvedWorld");
    auto* bend = curved->AddComponent<Engine::WorldBendController>();

    // The runner has to exist before StartTrack, which hands it to the section controller as the
    // step source. Setup waits until afterwards, because only then is it known whether there are
    // tiles.
    auto* runner = character->AddComponent<DemoRunner>();
    if (!StartTrack(runner)) {
        // Without the authored map, the strip built in code still shows the renderer at work.
        Engine::Debug::LogError("The default map could not be laid; showing the demo strip instead");
        for (int i = 0; i < kTileCount; ++i) tiles[static_cast<std::size_t>(i)] = BuildTile(i)->transform();
    }
    runner->Setup(rig->transform(), bend, tiles);
}

}  // namespace TulverminkRemaster::Demo
