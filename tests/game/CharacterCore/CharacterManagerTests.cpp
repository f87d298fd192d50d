/*
 * Drives the character manager through direct calls, raised events and scripted keys, then checks
 * the layer masks, timers, HUD entries and events that result. The powers are replaced by
 * recorders that write to one shared log, so a test can see which power ran and in what state.
 * Table rows begin with Fresh, and a row's outlets and patched settings are in place before the
 * manager's Initialize; StartSystem or StartRun comes after that. Time moves through Step, so
 * delays are counted in frames, 60 to a second.
 */
#include <algorithm>
#include <cstdint>

#include "CharacterCoreFixture.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/Skin.h"
#include "Gameplay/Character/Skins/SkinComponents.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace CharacterCoreTests {
namespace {

// The three powers, each noting its uses in one shared list, with the charge as it was then.
std::vector<std::string> powerLog;

// Reads the charge at the moment of the call, so an entry also proves whether the power ran before
// the charge was emptied. With no collectable manager around, the entry is the bare name: "fly"
// instead of "fly, charge full".
void NotePowerUse(const char* power) {
    std::string entry = power;
    if (const CharacterCollectableManager* collectables = CharacterCollectableManager::Instance())
        entry += collectables->IsPowerUpActive ? ", charge full" : ", charge empty";
    powerLog.push_back(entry);
}

class RecordingFlyPower : public TulverminkFlyPower {
public:
    void UsePowerUp() override { NotePowerUse("fly"); }
};
class RecordingVikingPower : public VikingPower {
public:
    void UsePowerUp() override { NotePowerUse("viking"); }
};
class RecordingVegaPower : public VegaPower {
public:
    void UsePowerUp() override { NotePowerUse("vega"); }
};

class CharacterManagerTest : public CharacterCoreTest {
protected:
    void SetUp() override {
        CharacterCoreTest::SetUp();
        powerLog.clear();
    }
    // The recorders go into the same rig fields as the real powers. The vega power also gets the
    // feature, shield and icon that the revival tests look for on the character and the HUD.
    void AddPowers(Rig& r) override {
        r.flyPower = r.character->AddComponent<RecordingFlyPower>();
        r.vikingPower = r.character->AddComponent<RecordingVikingPower>();
        r.vegaPower = r.character->AddComponent<RecordingVegaPower>();
        r.vegaPower->SetReferences(feature, r.shield, ShieldIcon());
    }
    // The manager alone, with a hand-driven mover as the current one.
    Rig BuildBareManager(FakeMover*& mover) {
        // The mover becomes current before Initialize and StartSystem, so the manager finds one
        // from its first frame. There is no road and no run here: a test moves the character by
        // setting its position.
        Rig r = BuildRig();
        mover = r.character->AddComponent<FakeMover>();
        mover->MakeCurrent();
        r.manager->Initialize();
        r.manager->StartSystem();
        return r;
    }
};

// The cell is z divided by the spacing and cut toward zero, and an event goes out only when it
// changes. With spacing 5, -4.9 gives 0 (rounding down would give -1), 5 to 9.99 give 1, both 10s
// give 2, -3 gives 0 again and -5 gives -1. The starting cell 0 is not announced.
TEST_F(CharacterManagerTest, GridEventCarriesTheTruncatedCellAndABadSpacingCountsAsFive) {
    struct Row {
        const char* name;
        bool patch;
        float spacing;
        int warnings;
    };
    const char* warning = "GlobalStaticData: _gridSpacing must be greater than 0; using 5";
    for (Row row : {Row{"shipped 5", false, 5, 0}, Row{"zero", true, 0, 1}, Row{"negative", true, -3, 1}}) {
        SCOPED_TRACE(row.name);
        Fresh();
        // Counted before the patch, so a warning raised while the settings are patched or first
        // read is included. Taking the difference keeps warnings from earlier rows out.
        const int warningsBefore = log.Count(warning);
        if (row.patch) PatchSettings<GlobalStaticData>({{"_gridSpacing", row.spacing}});
        FakeMover* mover = nullptr;
        Rig r = BuildBareManager(mover);
        std::vector<int> cells;
        r.manager->CharacterStepIntoNewGrid().Subscribe([&](int cell) { cells.push_back(cell); });
        for (float z : {-4.9f, -0.1f, 0.0f, 4.99f, 5.0f, 7.0f, 9.99f, 10.0f, 10.0f, -3.0f, -5.0f}) {
            r.character->transform()->SetPosition({0, 0, z});
            Step();
        }
        // The zero and negative rows expect the same cells as the shipped row, since both fall
        // back to 5, and a single warning for all eleven positions.
        EXPECT_EQ(cells, (std::vector<int>{1, 2, 0, -1}));
        EXPECT_EQ(log.Count(warning) - warningsBefore, row.warnings);
    }
}

// Position 6 lies in cell 1, yet neither an initialized manager nor a started and paused one may
// report it. The change is not lost: the first frame after Resume sends the 1, once.
TEST_F(CharacterManagerTest, GridEventWaitsForTheSystemToRun) {
    FakeMover* mover = nullptr;
    Rig r = BuildRig();
    mover = r.character->AddComponent<FakeMover>();
    mover->MakeCurrent();
    r.manager->Initialize();
    std::vector<int> cells;
    r.manager->CharacterStepIntoNewGrid().Subscribe([&](int cell) { cells.push_back(cell); });
    r.character->transform()->SetPosition({0, 0, 6});
    Step(3);
    r.manager->StartSystem();
    r.manager->Pause();
    Step(3);
    EXPECT_TRUE(cells.empty());
    r.manager->Resume();
    Step();
    EXPECT_EQ(cells, (std::vector<int>{1}));
}

// Ids 1 to 3 select fly, 4 to 6 viking, 7 and 8 vega. The ids 0, 9 and -1 lie outside these ranges
// and fall back to fly, so the current power is not null in any row.
TEST_F(CharacterManagerTest, SelectedIdChoosesThePowerAndUnknownIdsFlyAndVegaStartsSwitchedOff) {
    struct Selected : ISelectedCharacter {
        int id = 1;
        int GetSelectedCharacterID() const override { return id; }
    } selected;
    struct Row {
        int id;
        const char* power;
    };
    const Row rows[] = {{1, "fly"},    {2, "fly"},    {3, "fly"},  {4, "viking"}, {5, "viking"}, {6, "viking"},
                        {7, "vega"},   {8, "vega"},   {0, "fly"},  {9, "fly"},    {-1, "fly"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Fresh();
        powerLog.clear();
        selected.id = row.id;
        CharacterOutlets::SetSelectedCharacter(&selected);
        Rig r = BuildRig();
        // Switched on by hand first, so the check after Initialize shows that the manager turns it
        // off whichever power is selected, instead of finding it off already.
        feature->SetActive(true);
        r.manager->Initialize();
        EXPECT_FALSE(feature->IsActive());
        ASSERT_NE(r.manager->CurrentPowerUp(), nullptr);
        r.manager->CurrentPowerUp()->UsePowerUp();
        EXPECT_EQ(powerLog, (std::vector<std::string>{row.power}));
    }
}

// The key uses the selected power only when the charge is full and the manager is not paused. A
// press that is refused costs nothing: the part charge and the paused full charge stay as they
// were.
TEST_F(CharacterManagerTest, PowerKeyFiresThePowerOnlyWithAFullChargeAndThenEmptiesIt) {
    struct Selected : ISelectedCharacter {
        int id = 1;
        int GetSelectedCharacterID() const override { return id; }
    } selected;
    struct Row {
        int id;
        bool fullCharge;
        bool paused;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {0, true, false, {"fly, charge full"}},
        {9, true, false, {"fly, charge full"}},
        {5, true, false, {"viking, charge full"}},
        {7, true, false, {"vega, charge full"}},
        {1, false, false, {}},
        {1, true, true, {}},
    };
    Engine::ScriptedInputSource keys;  // outlives every row; the engine's reset forgets it
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Fresh();
        powerLog.clear();
        selected.id = row.id;
        CharacterOutlets::SetSelectedCharacter(&selected);
        keys.Clear();
        // Has to follow Fresh, which drops the source, so each row installs it again. Clear
        // removes the press scheduled by the row before.
        Engine::Input::SetSource(&keys);
        auto* input = Engine::GameObject::Create("Input")->AddComponent<CharacterInputManager>();
        input->Initialize();
        input->StartSystem();
        Rig r = BuildRig();
        auto* collectables = r.character->AddComponent<CharacterCollectableManager>();
        collectables->Initialize();
        // The charge is written directly instead of by collecting items, and after Initialize, so
        // the row's values are the ones in force when the key arrives.
        collectables->IsPowerUpActive = row.fullCharge;
        collectables->CollectedPowerUps = row.fullCharge ? 3 : 1;
        r.manager->Initialize();
        r.manager->StartSystem();
        if (row.paused) r.manager->Pause();
        // The press lands two frames ahead, when the systems are already running, and five frames
        // leave room for it to be read and handled.
        keys.KeyDown(Engine::Time::frameCount() + 2, Engine::KeyCode::F);
        Step(5);
        // The power runs first, while the charge is still full; then the charge is emptied.
        EXPECT_EQ(powerLog, row.log);
        const bool fired = !row.log.empty();
        // A full charge survives only if the power did not fire: the paused row keeps true and 3,
        // the fired rows end at false and 0, and the part charge stays at false and 1.
        EXPECT_EQ(collectables->IsPowerUpActive, row.fullCharge && !fired);
        EXPECT_EQ(collectables->CollectedPowerUps, fired ? 0 : (row.fullCharge ? 3 : 1));
    }
}

// Ground bits move between the include and exclude masks, while the obstacle and crouchable bits
// are only added to or taken from exclude. The crouchable bit has two holders, protection and
// crouching, and is cleared when neither holds it: ending a crouch inside the protection keeps C,
// and ending the protection during a crouch removes just O.
TEST_F(CharacterManagerTest, CollisionLayerOperationsEditOnlyTheirOwnBits) {
    constexpr std::uint32_t G = 1u << Ground, W = 1u << WayGround, O = 1u << Obstacle, C = 1u << Crouchable;
    // Bits of other layers, which must never change.
    constexpr std::uint32_t otherInclude = (1u << Coin) | (1u << 20), otherExclude = (1u << 15) | (1u << 21);
    FakeMover* mover = nullptr;
    Rig r = BuildRig();
    r.controller->SetIncludeLayers({otherInclude});
    // Ground starts out excluded so that Initialize has to move it: exclude loses G, and include
    // gains G and W.
    r.controller->SetExcludeLayers({otherExclude | G});
    mover = r.character->AddComponent<FakeMover>();
    mover->MakeCurrent();
    r.manager->Initialize();
    // The run starts with both ground layers on.
    EXPECT_EQ(r.controller->includeLayers().value, otherInclude | G | W);
    EXPECT_EQ(r.controller->excludeLayers().value, otherExclude);

    // This local type hides the Step call used by the other tests, and no frame passes here: each
    // operation has to show in the masks at once. The steps build on one another, so their order
    // matters.
    struct Step {
        const char* action;
        std::uint32_t include, exclude;  // beyond the other layers' bits
        bool invisibleForObstacles, groundInvisible;
    };
    const Step steps[] = {
        {"protect", G | W, C | O, true, false},
        {"crouch", G | W, C | O, true, false},
        {"crouch ends inside the protection", G | W, C | O, true, false},
        {"unprotect", G | W, 0, false, false},
        {"crouch", G | W, C, false, false},
        {"protect", G | W, C | O, true, false},
        {"unprotect while crouching", G | W, C, false, false},
        {"crouch ends", G | W, 0, false, false},
        {"all ground off", 0, G | W, false, true},
        {"all ground on", G | W, 0, false, false},
        {"normal ground off", W, G, false, true},
        {"normal ground on", G | W, 0, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const std::string a = step.action;
        if (a == "protect") r.manager->MakeInvisibleForObstacles();
        if (a.starts_with("unprotect")) r.manager->TurnOffInvisibilityForObstacles();
        if (a == "crouch") {
            // The mover's flag changes before the event goes out, so a handler that asks the mover
            // finds the new state.
            mover->crouching = true;
            CharacterEvents::CharacterCrouched.Invoke();
        }
        if (a.starts_with("crouch ends")) {
            mover->crouching = false;
            CharacterEvents::CharacterCrouchEnded.Invoke();
        }
        if (a == "all ground off") r.manager->MakeInvisibleForAllGroundTypes();
        if (a == "all ground on") r.manager->TurnOffInvisibleForAllGroundTypes();
        if (a == "normal ground off") r.manager->MakeInvisibleForNormalGround();
        if (a == "normal ground on") r.manager->TurnOffInvisibleForNormalGround();
        if (a == "unprotect while crouching") mover->crouching = true;
        EXPECT_EQ(r.controller->includeLayers().value, otherInclude | step.include);
        EXPECT_EQ(r.controller->excludeLayers().value, otherExclude | step.exclude);
        EXPECT_EQ(r.manager->CharacterInvisibleForObstacles(), step.invisibleForObstacles);
        // Also true when only the normal ground is off and the way ground is still in the include
        // mask.
        EXPECT_EQ(r.manager->CharacterGroundInvisible(), step.groundInvisible);
    }
}

// The unknown name resolves to bit 31, so the obstacle protection still works and no real layer is
// changed by mistake. Four layer operations follow Initialize, yet the log holds a single error.
TEST_F(CharacterManagerTest, UnknownLayerNameIsReportedOnceAndTouchesOnlyTheUnusedBit) {
    // Patched before the rig is built and initialized, so the layer lookup meets the bad name.
    PatchSettings<GlobalData>({{"_crouchableLayerName", "NoSuchLayer"}});
    Rig r = BuildRig();
    r.manager->Initialize();
    const std::uint32_t include = r.controller->includeLayers().value;
    const std::uint32_t exclude = r.controller->excludeLayers().value;
    r.manager->MakeInvisibleForObstacles();
    EXPECT_EQ(r.controller->excludeLayers().value, exclude | (1u << Obstacle) | (1u << 31));
    r.manager->TurnOffInvisibilityForObstacles();
    r.manager->MakeInvisibleForObstacles();
    r.manager->CharacterCrouchEnded();
    EXPECT_EQ(r.controller->includeLayers().value, include);
    EXPECT_EQ(log.CountContaining("NoSuchLayer"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

// CharacterHitLeft sends the character one lane left and CharacterHitRight one lane right, within
// lanes -1 to 1. From lane 1 a left hit gives lane 0 and the events crouchEnded, then "left 1 0",
// which is from and to. From lane -1 a left hit has nowhere to go, so there is no move and no
// crouchEnded either.
TEST_F(CharacterManagerTest, SideHitsBounceOneLaneUnlessAlreadyOnThatSide) {
    struct Row {
        int lane;
        bool leftFace;
        int laneAfter;
        std::vector<std::string> moves;
    };
    const Row rows[] = {
        {-1, true, -1, {}},
        {0, true, -1, {"crouchEnded", "left 0 -1"}},
        {1, true, 0, {"crouchEnded", "left 1 0"}},
        {1, false, 1, {}},
        {0, false, 1, {"crouchEnded", "right 0 1"}},
        {-1, false, 0, {"crouchEnded", "right -1 0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.lane) + (row.leftFace ? " left face" : " right face"));
        Fresh();
        AddRoad();
        Rig r = BuildRig();
        StartRun(r);
        Step(2);
        // The lane is set directly, without a real lane change, and the events are cleared
        // afterwards so that only those of the hit are compared.
        r.manager->SetCurrentLane(row.lane);
        events.entries.clear();
        if (row.leftFace)
            CharacterEvents::CharacterHitLeft.Invoke();
        else
            CharacterEvents::CharacterHitRight.Invoke();
        EXPECT_EQ(r.manager->CurrentLane(), row.laneAfter);
        EXPECT_EQ(events.Moves(), row.moves);
    }
}

TEST_F(CharacterManagerTest, RevivalProtectsFromGroundBrieflyAndFromObstaclesLongerAndPausesWithTheGame) {
    struct Row {
        const char* name;
        int pauseFrames;
    };
    for (Row row : {Row{"running", 0}, Row{"paused for a second right after", 60}}) {
        SCOPED_TRACE(row.name);
        Fresh();
        RecordingHud hud;
        CharacterOutlets::SetHud(&hud);
        AddRoad();
        Rig r = BuildRig();
        StartRun(r);
        Step(5);
        bool called = false;
        r.manager->KillPlayer([&] { called = true; });
        EXPECT_TRUE(r.manager->CharacterDead());
        // Death holds the mover through its three Disable flags. HealPlayer has to clear all
        // three, or the revived character would stay stuck.
        EXPECT_TRUE(r.ground->DisableGravity && r.ground->DisableForwardMovement && r.ground->DisableHorizontalMovement);
        Step(120);
        r.manager->HealPlayer();
        EXPECT_FALSE(r.manager->CharacterDead());
        EXPECT_FALSE(r.ground->DisableGravity || r.ground->DisableForwardMovement || r.ground->DisableHorizontalMovement);
        EXPECT_TRUE(r.manager->PowerUpUsing());
        EXPECT_TRUE(feature->IsActive());
        EXPECT_TRUE(r.shield->activeSelf());
        EXPECT_TRUE(Excluded(r, Ground) && !Included(r, Ground));
        EXPECT_TRUE(Excluded(r, Obstacle) && Excluded(r, Crouchable));
        ASSERT_EQ(hud.powerUps.size(), 1u);
        EXPECT_FLOAT_EQ(hud.powerUps[0].duration, 3.0f);
        EXPECT_EQ(hud.powerUps[0].icon, ShieldIcon());
        EXPECT_TRUE(hud.powerUps[0].skinIcon.IsEmpty());  // no skin placed in this rig

        // Timers and mover stop together, as in a game pause. The frame count below starts after
        // the resume, so both rows expect the same numbers: had the timers run on, 60 frames would
        // already be used up and the protection would end near 120 instead of 180.
        if (row.pauseFrames > 0) {
            timers->PauseAllTimers();
            r.ground->Pause();
            Step(row.pauseFrames);
            timers->ResumeAllTimers();
            r.ground->Resume();
        }
        int groundBack = -1, guardEnd = -1;
        float lowest = 0;
        for (int frame = 1; frame <= 240 && guardEnd < 0; ++frame) {
            Step();
            lowest = std::min(lowest, Pos(r).y);
            // The first frame with the road back. The protection must outlast it, and the sinking
            // shows that gravity was at work while the ground was off.
            if (groundBack < 0 && Included(r, Ground)) {
                groundBack = frame;
                EXPECT_TRUE(r.manager->PowerUpUsing());
                EXPECT_LT(lowest, -0.2f) << "the capsule sank while the road was off";
            }
            if (guardEnd < 0 && !Excluded(r, Obstacle)) guardEnd = frame;
        }
        // At 60 frames a second, 12 frames are 0.2 s without ground and 180 are the 3 s announced
        // on the HUD.
        EXPECT_NEAR(groundBack, 12, 1);
        EXPECT_NEAR(guardEnd, 180, 1);
        EXPECT_FALSE(r.manager->PowerUpUsing());
        EXPECT_FALSE(feature->IsActive());
        EXPECT_FALSE(r.shield->activeSelf());
        EXPECT_FALSE(Excluded(r, Crouchable) || Excluded(r, Ground));
        EXPECT_NEAR(Pos(r).y, 0.0f, 0.05f) << "stands on the road again";
        EXPECT_TRUE(r.ground->IsGrounded());
        EXPECT_TRUE(called);
    }
}

// HealPlayer is called on a living character here, as only the HUD entry matters. The main icon is
// the shield for both ids, while the skin icon follows the placed skin: fly for id 1, shield for
// id 7.
TEST_F(CharacterManagerTest, RevivalShowsTheShieldWithThePlacedSkinsPowerIcon) {
    struct Selected : ISelectedCharacter {
        int id = 1;
        int GetSelectedCharacterID() const override { return id; }
    } selected;
    struct Row {
        int id;
        const char* skinIcon;
    };
    const Row rows[] = {{1, "sprites/icons/power_fly.png"}, {7, "sprites/icons/power_shield.png"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Fresh();
        RecordingHud hud;
        CharacterOutlets::SetHud(&hud);
        selected.id = row.id;
        CharacterOutlets::SetSelectedCharacter(&selected);
        RegisterSkinComponents();
        Rig r = BuildRig();
        auto* skinObject = Engine::GameObject::Create("Skins");
        skinObject->transform()->SetParent(r.character->transform(), false);
        auto* skins = skinObject->AddComponent<CharacterSkinManager>();
        skins->_tulvermink_Default.path = "skins/Tulvermink_Default";
        skins->_vega_Default.path = "skins/Vega_Default";
        Engine::Task<void> placing = skins->Initialize();
        // Placing the skin is a task that advances with the frames, so it gets up to 20 of them.
        // It must be complete before the revival, which takes the icon from the placed skin.
        for (int i = 0; i < 20 && !placing.IsCompleted(); ++i) Step();
        ASSERT_TRUE(placing.IsCompletedSuccessfully());
        r.manager->Initialize();
        r.manager->HealPlayer();
        ASSERT_EQ(hud.powerUps.size(), 1u);
        EXPECT_EQ(hud.powerUps[0].icon, ShieldIcon());
        EXPECT_EQ(hud.powerUps[0].skinIcon.path, row.skinIcon);
    }
}

// Covers two ways for the character to go, a scene change and a direct destroy. A wait left behind
// by either could call back into a finished run or change the next one.
TEST_F(CharacterManagerTest, NothingStartedByTheCharacterOutlivesIt) {
    for (bool unloadScene : {true, false}) {
        SCOPED_TRACE(unloadScene ? "scene unloaded" : "character destroyed");
        Fresh();
        AddRoad();
        Rig r = BuildRig();
        StartRun(r);
        Step(3);
        // A pending crouch end, jump threshold, revival protection and air-death wait, all at once.
        r.ground->HandleInput(Jump());
        Step(10);
        r.ground->HandleInput(Crouch());
        r.manager->HealPlayer();
        int callbacks = 0;
        r.manager->KillPlayer([&] { ++callbacks; });
        ASSERT_TRUE(feature->IsActive());
        // Proves that the waits are really pending; otherwise the checks after the removal could
        // pass with nothing to cancel. The air-death wait is not a timer and so is not part of the
        // four.
        ASSERT_EQ(timers->TimerCount(), 4);  // jump threshold, crouch, two revival timers
        if (unloadScene)
            Engine::SceneManager::LoadScene(2);
        else
            Engine::Destroy(r.character);
        // One frame lets the removal take effect before the instance and the feature are read.
        Step();
        ASSERT_EQ(CharacterManager::Instance(), nullptr);
        EXPECT_FALSE(feature->IsActive());
        // The next run may switch the persistent feature on; nothing of this run may switch it off.
        feature->SetActive(true);
        events.entries.clear();
        // 400 frames outlast both the 180 of the protection and the roughly 210 of the longest air
        // death, so a surviving wait would have fired by then.
        Step(400);
        EXPECT_EQ(callbacks, 0);
        EXPECT_TRUE(events.entries.empty());
        EXPECT_TRUE(feature->IsActive());
        EXPECT_EQ(timers->TimerCount(), 0);
        EXPECT_EQ(CharacterMovementAbstract::CurrentInstance(), nullptr);
        EXPECT_EQ(CharacterManager::Instance(), nullptr);
    }
}

}  // namespace
}  // namespace CharacterCoreTests
