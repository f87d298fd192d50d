/*
 * Builds a small playable world for tests of the character's core: a scene, timers, a render
 * feature, and a character with its manager, both movers and its powers. A test usually adds a
 * road, calls BuildRig() and then StartRun(), steps frames, and reads the rig's components or the
 * event log. SetUp() loads the settings before any component is created and subscribes the log
 * after the events have been reset. Since the world is global, Fresh() resets the engine and
 * repeats SetUp() to give each table row its own.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/PowerUp/TulverminkFlyPower.h"
#include "Gameplay/Character/PowerUp/VegaPower.h"
#include "Gameplay/Character/PowerUp/VikingPower.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "Services/Timer/PausableTimerManager.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/RenderFeature.h"

namespace CharacterCoreTests {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay::Character;

// Records the character's events in raise order, as short strings.
class EventLog {
public:
    // Each call adds another set of subscriptions, so calling it twice without resetting the
    // events between would record every event twice. The handlers keep a pointer to this log,
    // which must therefore outlive them.
    void Listen() {
        CharacterEvents::CharacterJumped.Subscribe([this] { entries.push_back("jumped"); });
        CharacterEvents::CharacterCrouched.Subscribe([this] { entries.push_back("crouched"); });
        CharacterEvents::CharacterCrouchEnded.Subscribe([this] { entries.push_back("crouchEnded"); });
        CharacterEvents::CharacterSwitchedToLeft.Subscribe(
            [this](int from, int to) { entries.push_back("left " + std::to_string(from) + " " + std::to_string(to)); });
        CharacterEvents::CharacterSwitchedToRight.Subscribe(
            [this](int from, int to) { entries.push_back("right " + std::to_string(from) + " " + std::to_string(to)); });
        CharacterEvents::CharacterStartedToFall.Subscribe([this] { entries.push_back("fall"); });
        CharacterEvents::CharacterGrounded.Subscribe([this] { entries.push_back("grounded"); });
    }
    // Matches whole entries, so a lane change has to be given with both lanes, as in "left 0 -1".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : entries) n += e == entry ? 1 : 0;
        return n;
    }
    // Entries other than "grounded", which arrive on their own schedule.
    std::vector<std::string> Moves() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e != "grounded") out.push_back(e);
        return out;
    }
    std::vector<std::string> entries;
};

// A mover whose state the test sets by hand; it becomes current on request.
class FakeMover : public CharacterMovementAbstract {
public:
    void MakeCurrent() { SetCurrentInstance(this); }
    Engine::Vector3 JumpStartPoint() const override { return {0, 0, 0}; }
    float VerticalVelocity() const override { return 0; }
    bool IsJumping() const override { return jumping; }
    bool IsFalling() const override { return falling; }
    // A flag of its own, not derived from the other two: a test that sets jumping must also clear
    // this one if the mover is to count as off the ground.
    bool IsGrounded() const override { return grounded; }
    bool IsCrouching() const override { return crouching; }
    void StartAgainController() override { MakeCurrent(); }
    // Lane wishes are only noted, in the order they arrive; no state changes.
    void HandleWantToGoLeftInput() override { calls.push_back("left"); }
    void HandleWantToGoRightInput() override { calls.push_back("right"); }

    bool jumping = false, falling = false, grounded = true, crouching = false;
    std::vector<std::string> calls;
};

// Records what the character shows on the HUD.
class RecordingHud : public ICharacterHud {
public:
    // Holds the icons by value, so a recorded call does not depend on the caller's sprites.
    struct PowerUpCall {
        float duration;
        Sprite icon;
        Sprite skinIcon;
    };
    void UsePowerUp(float duration, const Sprite& icon, const Sprite& skinIcon) override {
        powerUps.push_back({duration, icon, skinIcon});
    }
    // Slider and coin updates leave no trace here; only power-up calls are recorded.
    void UpdatePowerSlider(float, bool, const Sprite&, float) override {}
    void SetCoinText(int) override {}
    std::vector<PowerUpCall> powerUps;
};

// Plain pointers into the scene, filled by BuildRig() and owned by none of the tests. They are no
// longer valid after Fresh(), so a row that calls it has to build a new rig.
struct Rig {
    Engine::GameObject* character = nullptr;
    Engine::CharacterController* controller = nullptr;
    CharacterManager* manager = nullptr;
    CharacterGroundMovement* ground = nullptr;
    CharacterFlyMovement* fly = nullptr;
    TulverminkFlyPower* flyPower = nullptr;
    VikingPower* vikingPower = nullptr;
    VegaPower* vegaPower = nullptr;
    Engine::GameObject* shield = nullptr;
};

// A scene with a flat road, the two services the character's timers use, and the character's
// core parts wired the way the game's scene builder wires them.
class CharacterCoreTest : public TestSupport::EngineTest {
protected:
    // Layer indices shared by the helpers: BuildRig() puts the character on Player, AddRoad() uses
    // Ground unless told otherwise, and Excluded() and Included() take the same numbers.
    static constexpr int Player = 8, Ground = 9, WayGround = 10, Obstacle = 11, Crouchable = 12, Coin = 13;

    // The assertions end only this function. Before a test googletest then skips the body, but
    // when Fresh() calls it the row goes on, with the failure recorded.
    void SetUp() override {
        EngineTest::SetUp();
        CharacterEvents::ResetActions();
        CharacterOutlets::Reset();
        ASSERT_TRUE(CharacterSettings::LoadAndInitialize().asset);
        ASSERT_TRUE(GlobalData::LoadAndInitialize().asset);
        ASSERT_TRUE(GlobalStaticData::LoadAndInitialize().asset);
        ASSERT_TRUE(CharacterAnimationSettings::LoadAndInitialize().asset);
        Engine::SceneManager::RegisterScene(1, "Game", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene(2, "Menu", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(1);
        Step();
        timers = Engine::GameObject::Create("Timers")->AddComponent<Services::PausableTimerManager>();
        timers->Initialize();
        Engine::GameObject::Create("Utilities")->AddComponent<Utilities::UtilitiesMono>()->Initialize();
        auto* featureObject = Engine::GameObject::Create("VegaShield");
        feature = featureObject->AddComponent<Engine::RenderFeature>();
        feature->SetFeatureName("VegaShield");
        // Lets the feature's object survive a change of scene, so the pointer kept in the fixture
        // stays usable after a test loads scene 2.
        Engine::SceneManager::DontDestroyOnLoad(featureObject);
        // Comes after ResetActions(), which would otherwise remove these subscriptions again.
        events.Listen();
    }

    // Starts a table row from an empty world again.
    void Fresh() {
        // The old world goes first, so nothing in it can add entries after the log is cleared. The
        // log is a member of the fixture and is not emptied by the engine reset.
        Engine::Application::ResetForTests();
        events.entries.clear();
        SetUp();
    }

    // Reloads a settings asset from its shipped file with some members replaced.
    template <class T>
    static void PatchSettings(const nlohmann::json& changes) {
        // The change lasts until the same asset is loaded again, which SetUp() and so Fresh() do
        // from the shipped file. Patches therefore belong after those calls, and before any
        // component that reads the value while it is being set up.
        std::ifstream file(T::AssetPath());
        std::stringstream text;
        text << file.rdbuf();
        // Keeps the members in the order of the file, where the plain json type would sort them.
        // Text that does not parse, such as that of a file that could not be opened, throws here.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.str());
        // Replaces whole top-level values: a nested object is swapped, not merged, and a name the
        // file does not have is added.
        for (auto it = changes.begin(); it != changes.end(); ++it) json[it.key()] = it.value();
        ASSERT_TRUE(T::LoadAndInitialize(json.dump(), "patched settings").asset);
    }
    static void PatchCharacterSettings(const nlohmann::json& changes) { PatchSettings<CharacterSettings>(changes); }

    static Engine::GameObject* AddBox(const char* name, int layer, Engine::Vector3 centre, Engine::Vector3 size,
                                      bool trigger = false) {
        auto* go = Engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    // A road 12 wide and 400 long with its top at y 0, like the ground follower's floor.
    static Engine::GameObject* AddRoad(int layer = Ground, bool trigger = false) {
        // The box is 1 high and centred at y -0.5, so it spans y -1 to 0. Along z it reaches 200
        // either way from 150, from -50 to 350, which leaves road behind a character at the
        // origin.
        return AddBox("Road", layer, {0, -0.5f, 150}, {12, 1, 400}, trigger);
    }

    // Components in the order the scene builder adds them; that is also their update order.
    Rig BuildRig(Engine::Vector3 at = {0, 0, 0}) {
        Rig r;
        r.character = Engine::GameObject::Create("Character");
        r.character->SetLayer(Player);
        r.character->transform()->SetPosition(at);
        r.controller = r.character->AddComponent<Engine::CharacterController>();
        r.controller->SetRadius(0.35f);
        r.controller->SetHeight(1.6f);
        // Half the height of 1.6, so the capsule spans y 0 to 1.6 and the object's origin lies at
        // the character's feet.
        r.controller->SetCenter({0, 0.8f, 0});
        r.controller->SetSkinWidth(0.02f);
        r.controller->SetSlopeLimit(50);
        r.controller->SetStepOffset(0);
        r.manager = r.character->AddComponent<CharacterManager>();
        r.ground = r.character->AddComponent<CharacterGroundMovement>();
        r.fly = r.character->AddComponent<CharacterFlyMovement>();
        AddPowers(r);
        auto* feet = Engine::GameObject::Create("FeetOfChar");
        // Passing false keeps the local pose instead of the world pose, so the feet stay at the
        // character's origin wherever it was placed.
        feet->transform()->SetParent(r.character->transform(), false);
        r.shield = Engine::GameObject::Create("Shield");
        r.shield->transform()->SetParent(r.character->transform(), false);
        r.shield->SetActive(false);
        // Comes last because it hands over the controller, feet, powers and shield created above.
        r.manager->SetReferences(r.controller, feet->transform(), r.flyPower, r.vikingPower, r.vegaPower, feature,
                                 r.shield, ShieldIcon());
        return r;
    }

    // Virtual so that a derived fixture can attach other powers. BuildRig() calls it after adding
    // the movers and before the manager's SetReferences(), which reads the three power pointers;
    // one that an override does not set is passed on as null.
    virtual void AddPowers(Rig& r) {
        r.flyPower = r.character->AddComponent<TulverminkFlyPower>();
        r.vikingPower = r.character->AddComponent<VikingPower>();
        r.vegaPower = r.character->AddComponent<VegaPower>();
        r.vegaPower->SetReferences(feature, r.shield, ShieldIcon());
    }

    static Sprite ShieldIcon() { return Sprite{"sprites/icons/shield.png"}; }

    // The run start: initialise, place the ground mover and make it current, start the fly mover
    // silent, then start the systems.
    static void StartRun(Rig& r) {
        // All three parts are initialised before the ground mover is placed. The start position
        // comes from GlobalData, so it applies whatever position BuildRig() was given.
        r.manager->Initialize();
        r.ground->Initialize();
        r.fly->Initialize();
        r.ground->SetPos(GlobalData::Instance()->CharacterStartPosition(), true);
        r.ground->StartAgainController();
        // Paused before its StartSystem(), so the fly mover is already silent when the systems
        // start.
        r.fly->Pause();
        r.fly->StartSystem();
        r.manager->StartSystem();
        r.ground->StartSystem();
    }

    static Engine::Vector3 Pos(const Rig& r) { return r.character->transform()->position(); }
    // Exclude and include are separate masks, so a layer that is not excluded need not be
    // included; both helpers can return false for it.
    static bool Excluded(const Rig& r, int layer) { return r.controller->excludeLayers().Contains(layer); }
    static bool Included(const Rig& r, int layer) { return r.controller->includeLayers().Contains(layer); }

    // Starts from a default input and sets all four wishes, so a test can combine them, for
    // example a jump together with a lane change in one frame.
    static CharacterInputData Wish(bool jump, bool crouch, bool left, bool right) {
        CharacterInputData d;
        d.WantJump = jump;
        d.WantCrouch = crouch;
        d.WantGoLeft = left;
        d.WantGoRight = right;
        return d;
    }
    static CharacterInputData Jump() { return Wish(true, false, false, false); }
    static CharacterInputData Crouch() { return Wish(false, true, false, false); }
    static CharacterInputData Left() { return Wish(false, false, true, false); }
    static CharacterInputData Right() { return Wish(false, false, false, true); }

    Services::PausableTimerManager* timers = nullptr;
    Engine::RenderFeature* feature = nullptr;
    // Lives as long as the fixture, which the pointers held by its subscriptions rely on.
    EventLog events;
};

}  // namespace CharacterCoreTests
