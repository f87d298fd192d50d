#include <functional>
#include <string>
#include <vector>

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/SectionController.h"
#include "UI/Panels/PausePanel.h"
#include "WholeRunTest.h"
#include "engine/core/Scene.h"

namespace WholeRunTests {
namespace {

using namespace TulverminkRemaster;
using Engine::KeyCode;

// A first launch: the store is fresh, so the run lays the shipped tutorial and waits at each step.
class TutorialRunTest : public TestSupport::WholeRunTest {
protected:
    bool Waiting() const { return scene.gameManager->IsTutorialStepWaiting(); }
    int Lane() const { return scene.rig.manager->CurrentLane(); }

    // Live root objects of that name in the game scene (a hint's copy carries its template's name).
    static int LiveObjects(const std::string& name) {
        int count = 0;
        // Inactive objects and those already marked for destruction can still be among the roots,
        // so they are left out of the count.
        for (Engine::GameObject* go : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (go->name() == name && go->activeInHierarchy() && !go->IsMarkedForDestroy()) ++count;
        return count;
    }

    void Key(KeyCode key) { Press(key); }
    void DoubleTap() {
        // Touches are scheduled by frame number, starting with the next frame. The second press
        // falls on f + 3, the last of the four frames stepped here, so the caller can check its
        // effect in that very frame; the release on f + 4 is left to Settle.
        const std::int64_t f = Engine::Time::frameCount() + 1;
        const Engine::Vector2 at{540, 700};
        input.TouchDown(f, at).TouchUp(f + 1, at).TouchDown(f + 3, at).TouchUp(f + 4, at);
        Step(4);
    }
    // Lets the scripted touches and keys end before the next move.
    void Settle() { Step(3); }
};

// A player action together with the words that name it in failure messages.
struct Move {
    const char* what;
    std::function<void()> make;
};

TEST_F(TutorialRunTest, EveryStepWaitsForItsMoveOverTheRealHudAndTheNextRunHasNoTutorial) {
    StartServices(/*tutorialDone=*/false, 0);
    StartRun();
    ASSERT_TRUE(scene.sections->TutorialSectionsLaid());
    ASSERT_TRUE(scene.rig.inputManager->IsPaused()) << "between steps only the steps steer";
    ASSERT_TRUE(IsOpen(UI::GameplayPanel::Instance()));

    const Engine::Vector2 left{-80, 0}, right{80, 0}, up{0, 80};
    struct Stage {
        const char* hint;
        Move wrong;
        Move move;
        std::function<bool()> carriedOut;
    };
    const std::vector<Stage> stages = {
        {"SwipeLeftHint", {"swipe right", [&] { SwipeNow(right); }}, {"swipe left", [&] { SwipeNow(left); }},
         [&] { return Lane() == -1; }},
        {"SwipeRightHint", {"key A", [&] { Key(KeyCode::A); }}, {"key D", [&] { Key(KeyCode::D); }},
         [&] { return Lane() == 0; }},
        {"SwipeUpHint", {"key S", [&] { Key(KeyCode::S); }}, {"swipe up", [&] { SwipeNow(up); }},
         [&] { return Mover()->IsJumping() && Mover()->VerticalVelocity() > 0; }},
        {"SwipeDownHint", {"key Space", [&] { Key(KeyCode::Space); }}, {"key S", [&] { Key(KeyCode::S); }},
         [&] { return Mover()->IsCrouching(); }},
        {"DoubleTapHint", {"swipe left", [&] { SwipeNow(left); }}, {"double tap", [&] { DoubleTap(); }},
         [&] { return Mover() == scene.rig.flyMovement; }},
    };

    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.hint);
        ASSERT_TRUE(StepUntil([&] { return Waiting(); }, 10));
        EXPECT_EQ(LiveObjects(stage.hint), 1);
        const float z = Position().z;
        const int lane = Lane();

        stage.wrong.make();
        Settle();
        EXPECT_TRUE(Waiting()) << stage.wrong.what << " was taken";
        EXPECT_EQ(Position().z, z) << "the game stays paused";
        EXPECT_EQ(Lane(), lane);
        // The pause button does nothing while a step waits: the game already stands still.
        Click(UI::GameplayPanel::Instance()->PauseButton());
        Settle();
        EXPECT_FALSE(IsOpen(UI::PausePanel::Instance()));
        EXPECT_TRUE(Waiting());
        EXPECT_EQ(ReadBackInt(PersistantKeys::TutorialCompleted), 0);

        stage.move.make();
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(stage.carriedOut()) << stage.move.what << " was not carried out in its frame";
        Settle();
        EXPECT_EQ(LiveObjects(stage.hint), 0) << "the hint goes with its step";
        EXPECT_GT(Position().z, z) << "the run goes on";
    }

    EXPECT_EQ(ReadBackInt(PersistantKeys::TutorialCompleted), 1);
    EXPECT_FALSE(scene.rig.inputManager->IsPaused()) << "the last step hands the input back";
    EXPECT_EQ(EventCount("GameStarted"), 1);

    // The next run: no tutorial section is laid and the player steers from the start.
    StartNextRun();
    EXPECT_FALSE(scene.sections->TutorialSectionsLaid());
    EXPECT_FALSE(scene.rig.inputManager->IsPaused());
    EXPECT_FALSE(Waiting());
    ASSERT_TRUE(IsOpen(UI::GameplayPanel::Instance()));
    Key(KeyCode::D);
    Step(20);
    EXPECT_EQ(Lane(), 1);
    EXPECT_EQ(EventCount("GameStarted"), 2);
    // With no step waiting, the same pause button pauses, once the loading cover has slid away
    // (it takes every touch while it covers).
    Step(40);
    ASSERT_TRUE(Click(UI::GameplayPanel::Instance()->PauseButton()));
    Settle();
    EXPECT_TRUE(IsOpen(UI::PausePanel::Instance()));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace WholeRunTests
