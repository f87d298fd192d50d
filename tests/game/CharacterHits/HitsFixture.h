/*
 * Test doubles, element templates and a fixture that together drive the character's contact and
 * pick-up code one frame at a time. SetUp resets the global state, loads settings, creates timers
 * and pools, hooks up the recorders, then builds the character. A test places elements through the
 * pools and either calls Touch for a direct contact or steps frames. What follows shows up in two
 * ordered lists, `outlets.calls` for calls out of the character and `events` for its broadcasts.
 * Outlets and events are static and point back into the fixture, so TearDown has to clear them
 * before the fixture goes.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterCollisionDetector.h"
#include "Gameplay/Character/CharacterDeadSensor.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterMoneyMagnet.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/Character/Skins/SkinComponents.h"
#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "General/ObjectInstantiater.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyDataSpawner.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "InGameLevelGeneration/TrackComponents.h"
#include "Services/ObjectPooling/MoneyProvider.h"
#include "Services/ObjectPooling/ObjectProvider.h"
#include "Services/Timer/PausableTimerManager.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/LayerTable.h"

namespace HitsTests {

namespace Character = TulverminkRemaster::Gameplay::Character;
namespace Level = TulverminkRemaster::InGameLevelGeneration;
using Engine::Vector3;
using Names = std::vector<std::string>;

// Every call out of the character, in order, plus the arguments the tests read.
class RecordingOutlets : public Character::ICharacterHud,
                         public Character::ICharacterAudio,
                         public Character::ICharacterRunFlow,
                         public Character::ITutorialSteps {
public:
    // Arguments of one UpdatePowerSlider call. The sprite is reduced to its path, so a test can
    // compare it as plain text.
    struct Slider {
        float fill;
        bool full;
        std::string icon;
        float duration;
    };

    // The duration and both sprites are dropped here, so a test can check that and when a power-up
    // was used, but not with which arguments.
    void UsePowerUp(float, const Character::Sprite&, const Character::Sprite&) override { calls.push_back("UsePowerUp"); }
    void UpdatePowerSlider(float fill, bool full, const Character::Sprite& icon, float duration) override {
        calls.push_back("UpdatePowerSlider");
        sliders.push_back({fill, full, icon.path, duration});
    }
    void SetCoinText(int coins) override {
        calls.push_back("SetCoinText");
        coinTexts.push_back(coins);
    }
    void PlayPowerUpCollect() override { calls.push_back("PlayPowerUpCollect"); }
    void PlayPowerUpUsage() override { calls.push_back("PlayPowerUpUsage"); }
    void PlayCoin() override { calls.push_back("PlayCoin"); }
    void PauseGame() override { calls.push_back("PauseGame"); }
    void ShowEndOfRunAfterLongAbsence() override { calls.push_back("ShowEndOfRunAfterLongAbsence"); }
    // Keeps only the step's address, for identity checks. The recorder does not own the step, so
    // the pointer must not be followed once the step has been destroyed.
    void Activate(TulverminkRemaster::Gameplay::Tutorial::WaitForInputTutorialObject& step) override {
        calls.push_back("Activate");
        activated.push_back(&step);
    }

    // One list for all four interfaces, which is what lets a test check order across them, for
    // example a coin sound against a coin text. The lists below have one entry per matching call,
    // in that same order.
    Names calls;
    std::vector<Slider> sliders;
    std::vector<int> coinTexts;
    std::vector<const TulverminkRemaster::Gameplay::Tutorial::WaitForInputTutorialObject*> activated;
};

// A mover that only records the bounce requests the character manager passes on.
class FakeMover : public Character::CharacterMovementAbstract {
public:
    // Constructing a FakeMover does not register it. The fixture never does so either, so a test
    // that expects bounce requests has to call this first.
    void MakeCurrent() { SetCurrentInstance(this); }
    // The state queries are constants describing a character standing on the ground. Code that
    // branches on jumping, falling or crouching therefore takes the standing path with this mover.
    Vector3 JumpStartPoint() const override { return {}; }
    float VerticalVelocity() const override { return 0; }
    bool IsJumping() const override { return false; }
    bool IsFalling() const override { return false; }
    bool IsGrounded() const override { return true; }
    bool IsCrouching() const override { return false; }
    void StartAgainController() override {}
    void HandleWantToGoLeftInput() override { ++lefts; }
    void HandleWantToGoRightInput() override { ++rights; }
    // Running totals that are never reset, so a test making several hits compares against the sum
    // or uses a new mover.
    int lefts = 0;
    int rights = 0;
};

// Element templates: a box obstacle whose collider spans (-1, 0, -1)-(1, 1, 1) around the root,
// the same with the ramp rule, one with a sphere collider the box rule refuses, a trigger
// obstacle (also with a coin), a tutorial step, a power pick-up that also carries a coin, a plain power pick-up, and
// a coin and a gem whose small trigger sits at the root.
inline constexpr const char* kBox = R"({ "name": "Box", "components": [ { "type": "Obstacle" } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Obstacle", "position": [0, 0.5, 0], "components": [
    { "type": "BoxCollider", "size": [2, 1, 2] }, { "type": "ObstaclePointer" } ] } ] })";
// Same geometry as kBox, so a different outcome for the same contact comes from
// `_useRampCollisionAlgorithm` alone.
inline constexpr const char* kRamp = R"({ "name": "Ramp", "components": [ { "type": "Obstacle", "_useRampCollisionAlgorithm": true } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Obstacle", "position": [0, 0.5, 0], "components": [
    { "type": "BoxCollider", "size": [2, 1, 2] }, { "type": "ObstaclePointer" } ] } ] })";
// With radius 0.5 and its centre at height 0.5, the sphere spans y 0 to 1, the same height range
// as the box.
inline constexpr const char* kBall = R"({ "name": "Ball", "components": [ { "type": "Obstacle" } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Obstacle", "position": [0, 0.5, 0], "components": [
    { "type": "SphereCollider", "radius": 0.5 }, { "type": "ObstaclePointer" } ] } ] })";
// Differs from kBox only in `isTrigger`, so its contact belongs in Touch with `asTrigger` true.
inline constexpr const char* kTriggerBox = R"({ "name": "TriggerBox", "components": [ { "type": "Obstacle" } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Obstacle", "position": [0, 0.5, 0], "components": [
    { "type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true }, { "type": "ObstaclePointer" } ] } ] })";
// The Money component sits on the sibling "Coin", not on the collider's object, so MoneyPointer
// has to name it through `_pointer`. One contact on "Hit" thus leads to both an obstacle and a
// coin.
inline constexpr const char* kTriggerBoxWithCoin = R"({ "name": "TriggerBoxWithCoin", "components": [ { "type": "Obstacle" } ],
  "children": [ { "name": "Visuals" }, { "name": "Coin", "components": [ { "type": "Money", "_moneyType": 0 } ] },
                { "name": "Hit", "layer": "Obstacle", "position": [0, 0.5, 0], "components": [
    { "type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true }, { "type": "ObstaclePointer" },
    { "type": "MoneyPointer", "_pointer": "Coin" } ] } ] })";
// The hit child is on the PickUp layer although the root is an Obstacle, and the root carries a
// second component for the tutorial step. This covers an obstacle met through the pick-up layer.
inline constexpr const char* kTutorial = R"({ "name": "Tutorial",
  "components": [ { "type": "Obstacle" }, { "type": "WaitForInputTutorialObject" } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "PickUp", "position": [0, 0.5, 0], "components": [
    { "type": "BoxCollider", "size": [2, 1, 2], "isTrigger": true }, { "type": "ObstaclePointer" } ] } ] })";
// The trigger sphere spans y 0.2 to 1.4 over the root (centre 0.8, radius 0.6).
inline constexpr const char* kPowerUp = R"({ "name": "PowerUp", "components": [ { "type": "PowerUp", "_poolSize": 2 } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "PickUp", "position": [0, 0.8, 0], "components": [
    { "type": "SphereCollider", "radius": 0.6, "isTrigger": true }, { "type": "ObstaclePointer" } ] } ] })";
inline constexpr const char* kPowerUpWithCoin = R"({ "name": "PowerUpWithCoin", "components": [ { "type": "PowerUp" } ],
  "children": [ { "name": "Visuals" }, { "name": "Coin", "components": [ { "type": "Money", "_moneyType": 0 } ] },
                { "name": "Hit", "layer": "PickUp", "position": [0, 0.8, 0], "components": [
    { "type": "SphereCollider", "radius": 0.6, "isTrigger": true }, { "type": "ObstaclePointer" },
    { "type": "MoneyPointer", "_pointer": "Coin" } ] } ] })";
// MoneyPointer has no `_pointer` here, unlike in the templates with a "Coin" child, because the
// Money component is on the template's own root. The collider has no offset, so the root's
// distance to the magnet is also the trigger centre's distance.
inline constexpr const char* kCoin = R"({ "name": "Coin", "components": [ { "type": "Money", "_poolSize": 4, "_moneyType": 0 } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Coin", "components": [
    { "type": "SphereCollider", "radius": 0.1, "isTrigger": true }, { "type": "MoneyPointer" } ] } ] })";
// Shares the "Coin" layer and the collider size with kCoin, so a layer filter cannot separate the
// two. What marks it as a gem is `_moneyType` 1.
inline constexpr const char* kGem = R"({ "name": "Gem", "components": [ { "type": "Money", "_poolSize": 2, "_moneyType": 1 } ],
  "children": [ { "name": "Visuals" }, { "name": "Hit", "layer": "Coin", "components": [
    { "type": "SphereCollider", "radius": 0.1, "isTrigger": true }, { "type": "MoneyPointer" } ] } ] })";

// The character's tuning as shipped, except that being stuck takes `stuckDuration` seconds, so
// tests that stand still do not die of it unless they mean to.
inline std::string CharacterSettingsText(float stuckDuration = 1000, int powerUpCollectThreshold = 3) {
    // The two parameters are spliced in as bare JSON numbers. std::to_string writes a float with
    // six decimals, so 1000 becomes 1000.000000, and durations below a millionth of a second would
    // turn into zero.
    return R"({ "_powerUpCollectThreshold": )" + std::to_string(powerUpCollectThreshold) + R"(,
        "_normalGroundProtectionAfterHealing": 0.2, "_afterDeadGuardDuration": 3,
        "_coinsLayer": ["Coin"], "_normalCharMagnetRadius": 1.5, "_normalCharMagnetSpeed": 8,
        "_slipDamageDuration": 2, "_slipGuardDuration": 0.4,
        "_characterStuckDuration": )" + std::to_string(stuckDuration) + R"(, "_characterStuckCheckThreshold": 0.5 })";
}

// A run scene with the timer service, the pools, recording outlets and a character carrying the
// manager (no controller), the collision detector, the dead sensor and the collectable manager,
// all initialized and started. `events` records every character event by name.
class HitsTest : public TestSupport::EngineTest {
protected:
    // Order matters. Old subscriptions and outlets go first, component types are registered before
    // any template names them, and the recorders are in place before BuildCharacter so that
    // start-up calls are caught too. A failed ASSERT leaves SetUp at once, and googletest then
    // skips the test body but still runs TearDown, which touches nothing that SetUp might not have
    // created.
    void SetUp() override {
        EngineTest::SetUp();
        Character::CharacterEvents::ResetActions();
        Character::CharacterOutlets::Reset();
        Level::RegisterTrackComponents();
        ASSERT_TRUE(TulverminkRemaster::General::ObjectInstantiater::LoadAndInitialize("{}", "instantiater"));
        ASSERT_TRUE(TulverminkRemaster::GlobalStaticData::LoadAndInitialize("{}", "static"));
        ASSERT_TRUE(TulverminkRemaster::GlobalData::LoadAndInitialize());
        ASSERT_TRUE(Character::CharacterSettings::LoadAndInitialize(CharacterSettingsText(), "character"));
        // Both scenes have empty builders, so the run scene holds just what the fixture and the
        // test put in it.
        Engine::SceneManager::RegisterScene(1, "Game", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene(2, "Menu", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(1);
        Step();
        timers = Engine::GameObject::Create("Timers")->AddComponent<TulverminkRemaster::Services::PausableTimerManager>();
        timers->Initialize();
        obstacles.Initialize();
        moneys.Initialize();
        // One recorder fills all four slots. The outlets receive the address of a member, which is
        // why `outlets` may be reassigned but must not move while a test runs.
        Character::CharacterOutlets::SetHud(&outlets);
        Character::CharacterOutlets::SetAudio(&outlets);
        Character::CharacterOutlets::SetRunFlow(&outlets);
        Character::CharacterOutlets::SetTutorialSteps(&outlets);
        RecordEvents();
        BuildCharacter();
        Step();
    }

    void TearDown() override {
        Engine::Time::SetClock(nullptr);
        // The subscribed lambdas capture `this` and the outlets hold `&outlets`. Both would dangle
        // after the fixture is destroyed, and the next test's character could call into them.
        Character::CharacterEvents::ResetActions();
        Character::CharacterOutlets::Reset();
        EngineTest::TearDown();
    }

    // Runs once per test. RebuildCharacter leaves these subscriptions alone, so events of a
    // replacement character land in the same list.
    void RecordEvents() {
        using E = Character::CharacterEvents;
        // Each call returns a new handler that appends its own name. The name is captured as a
        // bare pointer, which holds because the callers pass string literals; a temporary string's
        // text would be gone by the time the event fires.
        auto record = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        // The lane events carry two ints, so they need a handler of their own shape. The numbers
        // are dropped and only the name is kept.
        auto recordLane = [this](const char* name) { return [this, name](int, int) { events.push_back(name); }; };
        E::CharacterJumped.Subscribe(record("Jumped"));
        E::CharacterCrouched.Subscribe(record("Crouched"));
        E::CharacterCrouchEnded.Subscribe(record("CrouchEnded"));
        E::CharacterSwitchedToLeft.Subscribe(recordLane("SwitchedToLeft"));
        E::CharacterSwitchedToRight.Subscribe(recordLane("SwitchedToRight"));
        E::CharacterStartedToFall.Subscribe(record("StartedToFall"));
        E::CharacterGrounded.Subscribe(record("Grounded"));
        E::CharacterDead.Subscribe(record("Dead"));
        E::CharacterSlipped.Subscribe(record("Slipped"));
        E::CharacterHitRight.Subscribe(record("HitRight"));
        E::CharacterHitLeft.Subscribe(record("HitLeft"));
        E::CharacterPowerUpEnded.Subscribe(record("PowerUpEnded"));
        E::CoinCollected.Subscribe(record("CoinCollected"));
        E::GemCollected.Subscribe(record("GemCollected"));
    }

    // All four components are attached before the first is initialized, and the manager gets its
    // references before its own Initialize. Apart from the feet, those references are null or
    // empty, so tests run without a controller. The members are overwritten here, which makes
    // pointers a test copied earlier stale after a rebuild.
    void BuildCharacter() {
        character = Engine::GameObject::Create("Character");
        character->SetLayer(Engine::LayerTable::NameToLayer("Player"));
        feet = Engine::GameObject::Create("FeetOfChar")->transform();
        feet->SetParent(character->transform(), false);
        manager = character->AddComponent<Character::CharacterManager>();
        detector = character->AddComponent<Character::CharacterCollisionDetector>();
        sensor = character->AddComponent<Character::CharacterDeadSensor>();
        collectables = character->AddComponent<Character::CharacterCollectableManager>();
        manager->SetReferences(nullptr, feet, nullptr, nullptr, nullptr, nullptr, nullptr, {});
        manager->Initialize();
        detector->Initialize();
        detector->StartSystem();
        sensor->Initialize();
        sensor->StartSystem();
        collectables->Initialize();
    }

    // A fresh character, for table rows that must not share slip state.
    void RebuildCharacter() {
        // A frame passes between the destroy and the new build, so the old and new characters are
        // not set up in the same frame.
        Engine::Destroy(character);
        Step();
        BuildCharacter();
        Step();  // started, as after a scene's first frame
        // Cleared last, so that whatever the old character's removal or the new one's start
        // recorded does not count for the next table row. Placed obstacles and coins are kept.
        events.clear();
        // Assigning in place keeps the object's address, so the outlets registered in SetUp stay
        // valid and need no second registration.
        outlets = RecordingOutlets{};
    }

    // Moves the character's root. The feet are its child and follow, so the offset between them is
    // kept.
    void PlaceFeet(Vector3 position) { character->transform()->SetPosition(position); }

    // The shipped default skin placed under the character, as the run's start awaits it.
    Character::Skin* LoadDefaultSkin() {
        Character::RegisterSkinComponents();
        Engine::GameObject* object = Engine::GameObject::Create("Skins");
        object->transform()->SetParent(character->transform(), false);
        auto* skins = object->AddComponent<Character::CharacterSkinManager>();
        skins->_tulvermink_Default.path = "skins/Tulvermink_Default";
        Engine::Task<void> load = skins->Initialize();
        // Loading is asynchronous and advances with the frames, so it is polled for at most ten of
        // them. A load that fails or is still running after that gives null, which the caller has
        // to check.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) Step();
        if (!load.IsCompletedSuccessfully()) return nullptr;
        return skins->CurrentSkin();
    }

    // The coin magnet on its child inside the capsule, 0.8 above the feet, initialized and started.
    Character::CharacterMoneyMagnet* AddMagnet() {
        Engine::GameObject* object = Engine::GameObject::Create("Magnet");
        object->transform()->SetParent(character->transform(), false);
        // With the character at the origin this puts the magnet at (0, 0.8, 0). The magnet is a
        // child of the character, so after RebuildCharacter a test has to add a new one.
        object->transform()->SetLocalPosition({0, 0.8f, 0});
        auto* magnet = object->AddComponent<Character::CharacterMoneyMagnet>();
        magnet->Initialize();
        magnet->StartSystem();
        return magnet;
    }

    // The name becomes the registry path, "Coin" giving templates/hits/Coin.json, so each name
    // should stay paired with one text. A failed load throws, because a function returning a
    // reference cannot use ASSERT; googletest reports the exception as a test failure.
    static const Engine::Template& Template(const std::string& name, const char* text) {
        const Engine::Template* t = Engine::TemplateRegistry::LoadText("templates/hits/" + name + ".json", text);
        if (!t) throw std::runtime_error("test template failed to load: " + name);
        return *t;
    }

    // An obstacle (or pick-up) of the template, laid by its spawner at `position`, with its manager.
    Level::Obstacle* PlaceObstacle(const char* name, const char* text, Vector3 position) {
        const Engine::Template& t = Template(name, text);
        obstacles.CreateObjectPool(t);
        Level::ObstacleSpawnData data;
        data.TemplateReference = &t;
        data.LocalPosition = position;
        // The spawner is a temporary, but the row it returns is stored in the fixture and stays
        // alive for the whole test. The returned obstacle is a plain pointer that the caller does
        // not own.
        obstacleRows.push_back(Level::ObstacleDataSpawner(data, 0).SpawnElement());
        return obstacleRows.back()->Obstacle();
    }

    // A one-coin row of the template at `position`.
    Level::Money* PlaceMoney(const char* name, const char* text, Vector3 position) {
        const Engine::Template& t = Template(name, text);
        moneys.CreateObjectPool(t);
        Level::MoneySpawnData data;
        data.TemplateReference = &t;
        data.LocalPosition = position;
        // A single coin per row is what makes `front()` below the coin that was asked for.
        data.LineerAmount = 1;
        moneyRows.push_back(Level::MoneyDataSpawner(data, 0, 1.0f).SpawnElement());
        return moneyRows.back()->SpawnedObjects().front().Get();
    }

    // The collider an element's contact comes from (on its "Hit" child).
    static Engine::Collider* HitCollider(const Engine::Component* element) {
        // Nothing is checked along this chain, so a new template needs a direct child named "Hit"
        // with a collider. Asking for the base Collider type covers box and sphere alike.
        return element->transform()->Find("Hit")->gameObject()->GetComponent<Engine::Collider>();
    }

    // Sends a contact with the element's collider the way the engine does.
    void Touch(const Engine::Component* element, bool asTrigger) {
        // Calls the detector directly, so the element need not overlap the character and no frame
        // has to pass. `asTrigger` picks the callback and is not compared with the collider's own
        // `isTrigger`, so the caller must pass the one that fits the template.
        Engine::Collider* collider = HitCollider(element);
        if (asTrigger) {
            detector->OnTriggerEnter(*collider);
            return;
        }
        // Only the collider and its object are filled in. The other fields of the hit keep their
        // defaults, so a test cannot steer the outcome through them.
        Engine::ControllerColliderHit hit;
        hit.collider = collider;
        hit.gameObject = collider->gameObject();
        detector->OnControllerColliderHit(hit);
    }

    // Judged by height alone, so a test must not place live elements below y -50. Exactly -50
    // still counts as not parked.
    static bool Parked(const Engine::Component* element) { return element->transform()->position().y < -50; }

    TulverminkRemaster::Services::PausableTimerManager* timers = nullptr;
    TulverminkRemaster::Services::ObjectProvider<Level::Obstacle> obstacles;
    TulverminkRemaster::Services::MoneyProvider moneys;
    // These rows share ownership of what was spawned. They are declared after the providers, so
    // they are destroyed before them.
    std::vector<std::shared_ptr<Level::ObstacleManager>> obstacleRows;
    std::vector<std::shared_ptr<Level::MoneyManager>> moneyRows;
    RecordingOutlets outlets;
    Names events;

    // Non-owning pointers into the scene, all replaced together by BuildCharacter.
    Engine::GameObject* character = nullptr;
    Engine::Transform* feet = nullptr;
    Character::CharacterManager* manager = nullptr;
    Character::CharacterCollisionDetector* detector = nullptr;
    Character::CharacterDeadSensor* sensor = nullptr;
    Character::CharacterCollectableManager* collectables = nullptr;
};

}  // namespace HitsTests
