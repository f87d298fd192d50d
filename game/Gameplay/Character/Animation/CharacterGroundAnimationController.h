#pragma once
#include <functional>
#include <vector>

#include "Gameplay/Character/Animation/CharacterAnimationControllerAbstract.h"
#include "engine/core/InstanceSlot.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::Gameplay::Character {

// Drives the skin's animator on the ground: run, jump, slide, lane change with a lean and a small
// hop, fall, landing, the two deaths and the revival.
class CharacterGroundAnimationController : public CharacterAnimationControllerAbstract,
                                           public Engine::InstanceSlot<CharacterGroundAnimationController, Engine::InstancePolicy::Replace> {
public:
    static int Slide_Trigger();
    static int Slide_Switcher();
    static int JumpBlend_Float();
    static int RunToJumpUp_V1_Trigger();
    static int RunToJumpUp_V2_Trigger();
    static int Fall_Damage_Switcher();
    static int FallToRun_Bool();
    static int SwitchLanes_Trigger();
    static int SwitchLaneBlend_Float();
    static int SwitchLaneToRun_Bool();
    static int SwitchLane_Switcher();
    static int Normal_Dead_Trigger();
    static int Stick_Dead_Trigger();
    static int Stick_To_Fall_Bool();
    static int Run_State_Name();
    static int RunBlend_Float();
    static int Fall_Triggers();

    void Initialize();
    void StartAgainController() override;
    void Update() override;

    void PlayCharacterNormalDeadAnim(std::function<void()> callback);
    void PlayCharacterFallDeadAnimStart();
    void PlayCharacterFallDeadAnimEnd(std::function<void()> callback);
    void ContinueAfterGame();

private:
    void OnJumped();
    void OnCrouched();
    void OnStartedToFall();
    void OnGrounded();
    void OnSwitchedToRight(int oldLane, int newLane);
    void OnSwitchedToLeft(int oldLane, int newLane);
    void SwitchCharacterAnimation(float targetAngle, bool isRight);
    void LaneSwitchRotationAnimation(float targetAngle);
    void LaneAirSwitchRotationAnimation(float targetAngle);
    void LaneSwitchYOffsetAnimation();
    // Turns the skin to (0, angle, 0) and, after the rest of the lane change, back upright, with
    // the air or the ground lean settings.
    void Lean(float targetAngle, bool air);
    static void RotateSkinTo(float angle, bool air);
    // Runs `action` after `seconds` on the delayed-action service, dropped if this controller dies.
    void Delay(std::function<void()> action, float seconds);
    static Engine::Transform* SkinTransform();

    std::vector<int> _runToJumpUpTriggers;
    float _switchTimer = 0;
    Engine::Tween _yRiseOffSetTween;
    Engine::Tween _yFallOffSetTween;
};

}  // namespace TulverminkRemaster::Gameplay::Character
