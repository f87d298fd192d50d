/*
 * Provides the world the animation tests run in: a mover whose state is plain public fields,
 * builders for expected animator calls, and a fixture that loads a skin and starts both animation
 * controllers on one character. A test sets the mover's fields or raises an event, steps frames,
 * then compares the animator's call log, its values or the skin's pose. Settings are loaded before
 * the components are created, and the skin has to finish loading before its animator can be used.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/Animation/CharacterFlyAnimationController.h"
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Gameplay/Character/Skins/SkinComponents.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace AnimationTests {

namespace Ch = TulverminkRemaster::Gameplay::Character;

// A mover whose state the test sets by hand.
class FakeMover : public Ch::CharacterMovementAbstract {
public:
    void MakeCurrent() { SetCurrentInstance(this); }

    Engine::Vector3 JumpStartPoint() const override { return {}; }
    float VerticalVelocity() const override { return verticalVelocity; }
    bool IsJumping() const override { return jumping; }
    bool IsFalling() const override { return falling; }
    // Derived from the two flags, so the mover counts as grounded only while both are false; a
    // fall during a jump has both true.
    bool IsGrounded() const override { return !jumping && !falling; }
    bool IsCrouching() const override { return false; }
    void StartAgainController() override { MakeCurrent(); }
    void HandleWantToGoLeftInput() override {}
    void HandleWantToGoRightInput() override {}

    float verticalVelocity = 0;
    bool jumping = false;
    bool falling = false;
};

inline void SetShippedSkinReferences(Ch::CharacterSkinManager& skins) {
    skins._tulvermink_Default.path = "skins/Tulvermink_Default";
    skins._tulvermink_Ninja.path = "skins/Tulvermink_Ninja";
    skins._tulvermink_Fire.path = "skins/Tulvermink_Fire";
    skins._viking_Default.path = "skins/Viking_Default";
    skins._viking_Wise.path = "skins/Viking_Wise";
    skins._viking_Rabbit.path = "skins/Viking_Rabbit";
    skins._vega_Default.path = "skins/Vega_Default";
    skins._vega_Heart.path = "skins/Vega_Heart";
}

// The character's animation half as a run sets it up: the default skin placed under the skin
// manager, the ground controller initialised, current and started, the fly controller waiting.
class AnimationTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Events and outlets are static state, so they are cleared before this test's components
        // are created.
        Ch::CharacterEvents::ResetActions();
        Ch::CharacterOutlets::Reset();
        Engine::SceneManager::RegisterScene(1, "Game", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene(2, "Menu", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene(1);
        Step();
        // A fatal failure here ends SetUp(), and googletest then skips the test body.
        ASSERT_NE(Ch::CharacterSettings::LoadAndInitialize().asset, nullptr);
        ASSERT_NE(Ch::CharacterAnimationSettings::LoadAndInitialize().asset, nullptr);
        Ch::RegisterSkinComponents();
        utilities =
            Engine::GameObject::Create("Utilities")->AddComponent<TulverminkRemaster::Utilities::UtilitiesMono>();
        utilities->Initialize();

        character = Engine::GameObject::Create("Character");
        mover = character->AddComponent<FakeMover>();
        mover->MakeCurrent();
        auto* skinObject = Engine::GameObject::Create("Skins");
        skinObject->transform()->SetParent(character->transform(), false);
        skins = skinObject->AddComponent<Ch::CharacterSkinManager>();
        SetShippedSkinReferences(*skins);
        Engine::Task<void> load = skins->Initialize();
        // Gives the load at most ten frames; the assertion below stops on a load that failed as
        // well as on one still running.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) Step();
        ASSERT_TRUE(load.IsCompletedSuccessfully());
        animator = skins->Animator();
        ASSERT_NE(animator, nullptr);
        animator->SetCallLogEnabled(true);

        ground = character->AddComponent<Ch::CharacterGroundAnimationController>();
        fly = character->AddComponent<Ch::CharacterFlyAnimationController>();
        ground->Initialize();
        ground->StartAgainController();
        fly->Initialize();
        // The fly controller is paused before its StartSystem(), and the ground controller's
        // StartSystem() comes last.
        fly->Pause();
        fly->StartSystem();
        ground->StartSystem();
        // Drops the calls made while setting up, so a test's first TakeLog() holds only what came
        // after this point.
        animator->ClearCallLog();
    }

    // The call log of what a call did, emptied for the next one.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> calls = animator->callLog();
        animator->ClearCallLog();
        return calls;
    }

    Engine::Transform* Skin() const { return skins->Transform(); }
    // The skin's lean, in (-180, 180].
    float Yaw() const {
        // A left lean of -20 degrees that reads back as 340 becomes 340 - 360 = -20, while a right
        // lean of 12 stays 12.
        float y = Skin()->eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    // None of these pointers is owned here: the objects belong to the scene, and a repeated
    // SetUp() assigns every one of them anew.
    TulverminkRemaster::Utilities::UtilitiesMono* utilities = nullptr;
    Engine::GameObject* character = nullptr;
    FakeMover* mover = nullptr;
    Ch::CharacterSkinManager* skins = nullptr;
    Engine::Animator* animator = nullptr;
    Ch::CharacterGroundAnimationController* ground = nullptr;
    Ch::CharacterFlyAnimationController* fly = nullptr;
};

// Every bool back to false, then every trigger reset, in the order the shared definition declares them.
inline std::vector<std::string> ResetBoolsLines() {
    // The text has to match the log exactly, because tests compare whole lists, order included.
    return {"SetBool Fall_To_Run false", "SetBool Switch_Lane_To_Run false", "SetBool Stick_Dead_To_Fall false"};
}
inline std::vector<std::string> ResetTriggersLines() {
    return {"ResetTrigger Slide",       "ResetTrigger Jump_Up_V1",  "ResetTrigger Jump_Up_V2",
            "ResetTrigger Switch_Lane", "ResetTrigger Normal_Dead", "ResetTrigger Stick_Dead",
            "ResetTrigger Falling",     "ResetTrigger Fly"};
}
// Works on its own copy of the first list, so a shared list can be reused: the three bool lines,
// the eight trigger lines and "Play Run" join into twelve.
inline std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace AnimationTests
