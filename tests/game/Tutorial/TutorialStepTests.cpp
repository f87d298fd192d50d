#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "GameRunTest.h"
#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/SectionController.h"
#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "InGameLevelGeneration/SectionDataLoader.h"
#include "PersistantKeys.h"
#include "UI/Panels/Tutorial/DoubleTapToUsePowerTutorial.h"
#include "UI/Panels/Tutorial/InGameMoveHandTutorialPanel.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"

namespace TutorialTests {
namespace {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Gameplay;
using namespace TulverminkRemaster::Gameplay::Character;
using Engine::KeyCode;

// A run with the tutorial due (the store is fresh), on the shipped tutorial sections.
class TutorialTest : public TestSupport::GameRunTest {
protected:
    // Only these tutorial sections, in this order, instead of all five.
    void UseTutorialSections(const std::vector<const char*>& files) {
        std::vector<const InGameLevelGeneration::ObstacleSectionData*> list;
        for (const char* file : files) {
            // A section that does not load throws instead of using an assertion: a fatal assertion
            // in a helper only leaves the helper, and the test would go on with a shorter list.
            const auto* section = InGameLevelGeneration::SectionDataLoader::LoadObstacleSection(
                std::string("sections/tutorial/") + file);
            if (!section) throw std::runtime_error(std::string("the tutorial section did not load: ") + file);
            list.push_back(section);
        }
        Maps().SetTutorialObstacleSectionDatas(list);
    }

    // Callers assert the result, because without a waiting step their later checks would measure
    // an ordinary run.
    bool RunToStep() {
        return StepUntil([this] { return scene.gameManager->IsTutorialStepWaiting(); }, 10);
    }
    bool Waiting() const { return scene.gameManager->IsTutorialStepWaiting(); }

    // Live root objects of that name in the game scene (the hint copies carry their template's name).
    static int LiveObjects(const std::string& name) {
        // Inactive objects and those already marked for destruction are left out, so a hint counts
        // as gone in the frame that removes it, even if the object itself is still in the scene.
        int count = 0;
        for (Engine::GameObject* go : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (go->name() == name && go->activeInHierarchy() && !go->IsMarkedForDestroy()) ++count;
        return count;
    }

    // Where the hand of the live hint copy of that name is on the screen.
    static Engine::Vector2 HintHand(const std::string& name) {
        for (Engine::GameObject* go : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (go->name() != name || go->IsMarkedForDestroy()) continue;
            if (auto* swipe = go->GetComponent<UI::InGameMoveHandTutorialPanel>()) return swipe->Cursor()->position();
            if (auto* tap = go->GetComponent<UI::DoubleTapToUsePowerTutorial>()) return tap->Cursor()->position();
        }
        throw std::runtime_error("no live hint " + name);
    }

    // Asked for afresh on each use, since using a power changes the current movement: after the
    // double tap it is the rig's flyMovement, no longer groundMovement.
    CharacterMovementAbstract* Mover() const { return CharacterMovementAbstract::CurrentInstance(); }
    // 0 is the lane a run starts in, -1 lies to its left and 1 to its right.
    int Lane() const { return scene.rig.manager->CurrentLane(); }

    // Moves the way a player makes them; each returns once the frame in which the move is seen
    // has run (a swipe's touch is still down then, a key is released in the next frame).
    void Key(KeyCode key) { Press(key); }
    // A swipe takes two frames to be seen. At frame count 100 it is scripted from frame 101, and
    // the two steps run 101 and 102, the frame in which the travel counts as a swipe.
    void SwipeNow(Engine::Vector2 travel) {
        ScriptSwipe(Engine::Time::frameCount() + 1, travel);
        Step(2);
    }
    // At frame count 100 the touches go down at 101, up at 102, down at 104 and up at 105. Four
    // steps end with frame 104, the second touch-down, so the checks see the frame of the double
    // tap and the last release is left to Settle.
    void DoubleTap() {
        const std::int64_t f = Engine::Time::frameCount() + 1;
        const Engine::Vector2 at{540, 700};
        input.TouchDown(f, at).TouchUp(f + 1, at).TouchDown(f + 3, at).TouchUp(f + 4, at);
        Step(4);
    }
    // Lets the scripted touches and keys end before the next move.
    void Settle() { Step(3); }
};

// A move with the name that failure messages show for it; the callback both scripts the input and
// runs the frames it needs.
struct Move {
    const char* what;
    std::function<void()> make;
};

TEST_F(TutorialTest, EveryStepWaitsWithItsHintAndOnlyTheAskedForMoveGoesOnInItsOwnFrame) {
    const Engine::Vector2 left{-80, 0}, right{80, 0}, up{0, 80}, down{0, -80};
    struct Stage {
        const char* hint;
        std::vector<Move> wrongMoves;
        Move move;
        std::function<bool()> carriedOut;
        bool inputPausedAfter;
    };
    const std::vector<Stage> steps = {
        {"SwipeLeftHint",
         {{"key D", [this] { Key(KeyCode::D); }},
          {"swipe up", [this, up] { SwipeNow(up); }}},
         {"swipe left", [this, left] { SwipeNow(left); }},
         [this] { return Lane() == -1; },
         true},
        {"SwipeRightHint",
         {{"key A", [this] { Key(KeyCode::A); }},
          {"key S", [this] { Key(KeyCode::S); }}},
         {"key D", [this] { Key(KeyCode::D); }},
         [this] { return Lane() == 0; },
         true},
        {"SwipeUpHint",
         {{"swipe down", [this, down] { SwipeNow(down); }},
          {"key F", [this] { Key(KeyCode::F); }}},
         {"swipe up", [this, up] { SwipeNow(up); }},
         [this] { return Mover()->IsJumping() && Mover()->VerticalVelocity() > 0; },
         true},
        {"SwipeDownHint",
         {{"key Space", [this] { Key(KeyCode::Space); }},
          {"swipe right", [this, right] { SwipeNow(right); }}},
         {"key S", [this] { Key(KeyCode::S); }},
         [this] { return Mover()->IsCrouching(); },
         true},
        {"DoubleTapHint",
         {{"swipe left", [this, left] { SwipeNow(left); }},
          {"key Space", [this] { Key(KeyCode::Space); }}},
         {"double tap", [this] { DoubleTap(); }},
         [this] { return Mover() == scene.rig.flyMovement; },
         false},
    };

    StartRun();
    ASSERT_TRUE(scene.sections->TutorialSectionsLaid());
    // The five steps and the empty start are short enough for the start build to lay road too.
    EXPECT_FALSE(scene.sections->EnvironmentSectionSpawners().empty());
    ASSERT_TRUE(scene.rig.inputManager->IsPaused()) << "between steps the player does not steer";

    for (const Stage& step : steps) {
        SCOPED_TRACE(step.hint);
        ASSERT_TRUE(RunToStep());
        EXPECT_EQ(LiveObjects(step.hint), 1);
        const float z = Position().z;
        const int lane = Lane();
        const Engine::Vector2 hand = HintHand(step.hint);
        for (const Move& wrong : step.wrongMoves) {
            SCOPED_TRACE(wrong.what);
            wrong.make();
            Settle();
            EXPECT_TRUE(Waiting());
            EXPECT_EQ(Position().z, z) << "the game stays paused";
            EXPECT_EQ(Lane(), lane);
            EXPECT_EQ(LiveObjects(step.hint), 1);
        }
        EXPECT_FALSE(prefs->IsTutorialCompleted());
        EXPECT_NE(HintHand(step.hint), hand) << "the hint's hand moves while the run waits";

        step.move.make();
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(step.carriedOut()) << step.move.what << " was not carried out in its frame";
        EXPECT_EQ(LiveObjects(step.hint), 0) << "the hint goes with the step";
        EXPECT_EQ(scene.rig.inputManager->IsPaused(), step.inputPausedAfter);
        EXPECT_FALSE(scene.sections->IsPaused()) << "the run goes on";
        Settle();
        EXPECT_GT(Position().z, z) << "the run goes on";
    }

    EXPECT_TRUE(prefs->IsTutorialCompleted());
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt(PersistantKeys::TutorialCompleted), 1);
    EXPECT_FALSE(scene.rig.collectables->IsPowerUpActive) << "the step spent the charge";

    // The next run: the map manager still holds the tutorial's sections from start-up, but the run
    // lays none of them and the player steers from the start.
    ASSERT_NE(Maps().TutorialObstacleSectionDatas(), nullptr);
    StartNextRun();
    EXPECT_FALSE(scene.sections->TutorialSectionsLaid());
    EXPECT_FALSE(scene.rig.inputManager->IsPaused());
    Key(KeyCode::D);
    Step(20);
    EXPECT_EQ(Lane(), 1);
    EXPECT_EQ(EventCount("GameStarted"), 2);
}

TEST_F(TutorialTest, BetweenStepsWithInputLeftOffThePlayerCannotSteer) {
    UseTutorialSections({"T01_Left.json", "T02_Right.json"});
    StartRun();
    ASSERT_TRUE(RunToStep());
    Key(KeyCode::A);
    ASSERT_FALSE(Waiting());
    ASSERT_EQ(Lane(), -1);
    Settle();

    // Until the next step only the steps steer.
    for (KeyCode key : {KeyCode::D, KeyCode::A, KeyCode::Space}) {
        // D would end the second step if that step were already waiting, so these checks rely on
        // the run still being short of it.
        Key(key);
        Step(20);
        EXPECT_EQ(Lane(), -1);
        EXPECT_FALSE(Mover()->IsJumping());
    }
    ASSERT_TRUE(RunToStep());
    // The same key that did nothing between the steps now takes the character from lane -1 back to
    // 0.
    Key(KeyCode::D);
    EXPECT_EQ(Lane(), 0);
}

TEST_F(TutorialTest, APauseOrAContinueBetweenStepsGivesSteeringBackOnlyWhenTheLastStepDid) {
    struct Case {
        const char* what;
        bool stepReleasesInput;
        bool dieAndContinue;  // else the pause panel's pause and resume
    };
    const std::vector<Case> cases = {
        {"pause and resume after a step that keeps input off", false, false},
        {"a continue after a step that keeps input off", false, true},
        {"pause and resume after a step that gives input back", true, false},
        {"a continue after a step that gives input back", true, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        UseTutorialSections({"T01_Left.json", "T02_Right.json"});
        StartRun();
        ASSERT_TRUE(RunToStep());
        for (auto* step : Engine::FindObjectsOfType<Tutorial::WaitForInputTutorialObject>()) {
            auto release = [&](std::string_view name, auto& field) {
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
                    if (name == "_enableInputAFterTutorial") field = c.stepReleasesInput;
            };
            step->VisitFields(release);
        }
        Key(KeyCode::A);
        ASSERT_EQ(Lane(), -1);
        ASSERT_EQ(scene.rig.inputManager->IsPaused(), !c.stepReleasesInput);
        Settle();

        if (c.dieAndContinue) {
            CharacterEvents::CharacterDead.Invoke();
            ASSERT_TRUE(StepUntil([this] { return panels.Count("ShowContinuePanel") > 0; }, 5));
            scene.gameManager->SetContinuedAmount(1);
            GameEvents::GameContinuedAfterDead.Invoke();
            scene.gameManager->ResumeGameAfterDead();
        } else {
            scene.gameManager->PauseGame();
            Step(10);
            scene.gameManager->ResumeGame();
        }
        EXPECT_FALSE(scene.sections->IsPaused()) << "the run goes on";
        EXPECT_EQ(scene.rig.inputManager->IsPaused(), !c.stepReleasesInput);
        Key(KeyCode::D);
        Step(20);
        EXPECT_EQ(Lane(), c.stepReleasesInput ? 0 : -1) << "only a step that gave input back lets the player steer";
    }
}

TEST_F(TutorialTest, AJumpStepIgnoresSideMovesAndSpaceResumesTheRunAndJumpsInTheSameFrame) {
    UseTutorialSections({"T03_Jump.json"});
    StartRun();
    ASSERT_TRUE(RunToStep());
    const float z = Position().z;
    const std::vector<Move> sideMoves = {
        {"key A", [this] { Key(KeyCode::A); }},
        {"key D", [this] { Key(KeyCode::D); }},
        {"swipe left", [this] { SwipeNow({-80, 0}); }},
        {"swipe right", [this] { SwipeNow({80, 0}); }},
    };
    for (const Move& move : sideMoves) {
        SCOPED_TRACE(move.what);
        move.make();
        Settle();
        EXPECT_TRUE(Waiting());
        EXPECT_EQ(Lane(), 0);
        EXPECT_EQ(Position().z, z);
        EXPECT_EQ(LiveObjects("SwipeUpHint"), 1);
    }

    // Height is taken while the run is still frozen, so the rise measured below belongs to the
    // jump alone.
    const float y = Position().y;
    Key(KeyCode::Space);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Mover()->IsJumping());
    EXPECT_GT(Mover()->VerticalVelocity(), 0.0f);
    EXPECT_FALSE(Mover()->IsPaused());
    // Ten frames later the character must be both higher and farther along, which shows real
    // movement behind the flags read above.
    Step(10);
    EXPECT_GT(Position().y, y + 0.3f);
    EXPECT_GT(Position().z, z + 1.0f);
}

TEST_F(TutorialTest, ASwipeMadeInTheFrameTheStepStartsCounts) {
    UseTutorialSections({"T01_Left.json"});
    StartRun();
    ASSERT_TRUE(RunToStep());
    // The first pass only measures the frame in which the step begins to wait. The replay relies
    // on the same run reaching it in the same frame.
    const std::int64_t startFrame = Engine::Time::frameCount();

    // The same run again, with the swipe seen in the very frame the character reaches the step.
    Restart();
    UseTutorialSections({"T01_Left.json"});
    StartRun();
    // The frame count must have started again and still be short of the swipe's first frame, or
    // the touch would be scripted into the past.
    ASSERT_LT(Engine::Time::frameCount(), startFrame - 1);
    // If the step starts at frame 200, the touch goes down at 199 and the swipe is seen at 200,
    // the second frame of the gesture.
    ScriptSwipe(startFrame - 1, {-80, 0});
    bool everWaited = false;
    while (Engine::Time::frameCount() < startFrame) {
        Step();
        // Gathered after each frame, because a wait of a single frame would no longer show at the
        // end.
        everWaited = everWaited || Waiting();
    }
    EXPECT_FALSE(everWaited);
    EXPECT_EQ(Lane(), -1) << "input is off: only the step can have moved the character";
    EXPECT_TRUE(scene.rig.inputManager->IsPaused());
    EXPECT_EQ(LiveObjects("SwipeLeftHint"), 0);
    const float z = Position().z;
    Step(5);
    EXPECT_GT(Position().z, z) << "the run never stopped for long";
}

TEST_F(TutorialTest, TheWholeRecordOfTheAwaitedFrameIsHandedOn) {
    // Keys that go down together in one frame, and the state expected right after it. A lane of 0
    // also means that the step is still waiting.
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        int lane;
        bool jumps;
        bool completesTheTutorial;
    };
    const std::vector<Case> cases = {
        {"A with Space", {KeyCode::A, KeyCode::Space}, -1, true, false},
        // The power wish comes with the awaited move: it uses the power and completes the tutorial.
        {"A with F", {KeyCode::A, KeyCode::F}, -1, false, true},
        {"D alone", {KeyCode::D}, 0, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Restart();
        first = false;
        UseTutorialSections({"T01_Left.json"});
        StartRun();
        ASSERT_TRUE(RunToStep());
        const std::int64_t next = Engine::Time::frameCount() + 1;
        // The keys are scripted directly, not through Key, which runs frames for each press; here
        // they all have to go down in the same frame.
        for (KeyCode key : c.keys) input.KeyDown(next, key).KeyUp(next + 1, key);
        Step();
        EXPECT_EQ(Waiting(), c.lane == 0) << "only a left move ends the step";
        EXPECT_EQ(Lane(), c.lane);
        EXPECT_EQ(Mover()->IsJumping(), c.jumps);
        EXPECT_EQ(prefs->IsTutorialCompleted(), c.completesTheTutorial);
        EXPECT_EQ(Mover() == scene.rig.flyMovement, c.completesTheTutorial) << "the power is used with it";
    }
}

TEST_F(TutorialTest, AStepStopsWaitingWhenItsObstacleGoesAndTakesItsHint) {
    UseTutorialSections({"T01_Left.json"});
    StartRun();
    ASSERT_TRUE(RunToStep());
    ASSERT_EQ(LiveObjects("SwipeLeftHint"), 1);
    // The step on the track; its pool's spare copy is parked far below.
    std::vector<Tutorial::WaitForInputTutorialObject*> onTrack;
    for (auto* step : Engine::FindObjectsOfType<Tutorial::WaitForInputTutorialObject>())
        if (step->transform()->position().y > -50) onTrack.push_back(step);
    ASSERT_EQ(onTrack.size(), 1u);

    onTrack[0]->gameObject()->SetActive(false);
    // The wait must end at once, with no frame run, while the hint is given two frames to
    // disappear.
    EXPECT_FALSE(Waiting());
    Step(2);
    EXPECT_EQ(LiveObjects("SwipeLeftHint"), 0);
    Key(KeyCode::A);
    EXPECT_EQ(Lane(), 0) << "the step no longer reads input";
}

TEST_F(TutorialTest, APowerStepWithoutAPowerStillSpendsTheChargeAndCompletesTheTutorial) {
    UseTutorialSections({"T05_Power.json"});
    Maps();
    // The scene is built by hand instead of through StartRun, so that the character's references
    // can be replaced before the run begins.
    scene = Scenes::BuildGameScene();
    // A character with no power at all.
    Scenes::CharacterRig& rig = scene.rig;
    rig.manager->SetReferences(rig.controller, rig.feet, nullptr, nullptr, nullptr, rig.vegaShield, rig.shield, {});
    BeginRun();
    ASSERT_TRUE(RunToStep());
    ASSERT_TRUE(rig.collectables->IsPowerUpActive) << "the step's three pick-ups fill the charge";

    // Cleared so that the count below covers only messages logged from the double tap on.
    log.Clear();
    DoubleTap();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(log.Count("CharacterManager: the character has no power to use"), 1);
    EXPECT_FALSE(rig.collectables->IsPowerUpActive);
    EXPECT_EQ(rig.collectables->CollectedPowerUps, 0);
    // With no power to switch to, the character stays on the ground movement, yet the step ends,
    // the charge is spent and steering returns.
    EXPECT_EQ(Mover(), rig.groundMovement);
    EXPECT_TRUE(prefs->IsTutorialCompleted());
    EXPECT_FALSE(rig.inputManager->IsPaused());
}

}  // namespace
}  // namespace TutorialTests
