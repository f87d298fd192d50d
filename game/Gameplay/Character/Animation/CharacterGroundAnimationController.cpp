/*
 * Turns character events into animator parameters and into tweens of the skin's transform.
 * Initialize subscribes the handlers; a handler sets the trigger or bool once, and Update then
 * feeds the blends that follow the jump speed and the lane change time. Handlers, Update and the
 * death and revival calls do nothing while SystemShouldRun is false. A lane change on the ground
 * combines an animator trigger, a hop and a lean, while one during a jump only leans. Steps that
 * must happen later go through Delay, which ties them to this controller.
 */
#include "Gameplay/Character/Animation/CharacterGroundAnimationController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"
#include "Gameplay/Character/Skins/CharacterSkinManager.h"
#include "Utilities/ExtensionMethods.h"
#include "Utilities/UtilitiesMono.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::Gameplay::Character {

namespace {

// The text must match the name in the animator exactly. The accessors below keep the result in a
// function-local static, so each string is hashed once, on first use.
int Hash(const char* name) { return Engine::Animator::StringToHash(name); }

// Looked up at each use because the current movement can change during a run. The result may be
// null, and the callers check it.
CharacterMovementAbstract* Mover() { return CharacterMovementAbstract::CurrentInstance(); }

// Without a manager the character counts as alive, so falls and landings still animate.
bool CharacterIsDead() {
    const CharacterManager* manager = CharacterManager::Instance();
    return manager && manager->CharacterDead();
}

// One draw of 0 or 1, both included.
float ZeroOrOne() { return static_cast<float>(Engine::Random::Range(0, 2)); }

// A jump start speed of 0 (a jump height of 0) would make the blend 0/0; the blend then counts
// the jump as at full speed. Warned once per settings asset.
const CharacterSettings* warnedZeroJumpStart = nullptr;
void ForgetZeroJumpStartWarning() { warnedZeroJumpStart = nullptr; }

void WarnZeroJumpStart(const CharacterSettings& settings) {
    // Update gets here on each frame of such a jump, so without this check the log would fill up.
    if (warnedZeroJumpStart == &settings) return;
    warnedZeroJumpStart = &settings;
    Engine::Application::AddResetHook(Engine::ResetStage::Game, &ForgetZeroJumpStartWarning);
    Engine::Debug::LogWarning(
        "CharacterSettings: JumpStartVelocity is 0 (_jumpHeight); Jump_Blend counts the jump as at full speed");
}

bool reportedAnimationSettings = false;
bool reportedCharacterSettings = false;
void ForgetSettingsReports() {
    reportedAnimationSettings = false;
    reportedCharacterSettings = false;
}

// A missing settings asset is a wiring error: reported once, and the step that needs it is skipped.
template <class Settings>
const Settings* SettingsOrReport(bool& reported) {
    // The flag is passed in by reference so that each settings type has its own: a missing
    // CharacterSettings is still reported after a missing CharacterAnimationSettings.
    const Settings* settings = Settings::TryInstance();
    if (!settings && !reported) {
        reported = true;
        // Clears both flags at the game reset, so a settings asset that is still missing
        // afterwards is reported again.
        Engine::Application::AddResetHook(Engine::ResetStage::Game, &ForgetSettingsReports);
        Engine::Debug::LogError(std::string("CharacterGroundAnimationController: ") + Settings::TypeName +
                                " is not initialized");
    }
    return settings;
}

const CharacterAnimationSettings* AnimationSettings() {
    return SettingsOrReport<CharacterAnimationSettings>(reportedAnimationSettings);
}

const CharacterSettings* MoveSettings() { return SettingsOrReport<CharacterSettings>(reportedCharacterSettings); }

}  // namespace

int CharacterGroundAnimationController::Slide_Trigger() {
    static const int id = Hash("Slide");
    return id;
}
int CharacterGroundAnimationController::Slide_Switcher() {
    static const int id = Hash("Slide_Switcher");
    return id;
}
int CharacterGroundAnimationController::JumpBlend_Float() {
    static const int id = Hash("Jump_Blend");
    return id;
}
int CharacterGroundAnimationController::RunToJumpUp_V1_Trigger() {
    static const int id = Hash("Jump_Up_V1");
    return id;
}
int CharacterGroundAnimationController::RunToJumpUp_V2_Trigger() {
    static const int id = Hash("Jump_Up_V2");
    return id;
}
int CharacterGroundAnimationController::Fall_Damage_Switcher() {
    static const int id = Hash("Fall_Damage_Switcher");
    return id;
}
int CharacterGroundAnimationController::FallToRun_Bool() {
    static const int id = Hash("Fall_To_Run");
    return id;
}
int CharacterGroundAnimationController::SwitchLanes_Trigger() {
    static const int id = Hash("Switch_Lane");
    return id;
}
int CharacterGroundAnimationController::SwitchLaneBlend_Float() {
    static const int id = Hash("Switch_Lane_Blend");
    return id;
}
int CharacterGroundAnimationController::SwitchLaneToRun_Bool() {
    static const int id = Hash("Switch_Lane_To_Run");
    return id;
}
int CharacterGroundAnimationController::SwitchLane_Switcher() {
    static const int id = Hash("Switch_Lane_Switcher");
    return id;
}
int CharacterGroundAnimationController::Normal_Dead_Trigger() {
    static const int id = Hash("Normal_Dead");
    return id;
}
int CharacterGroundAnimationController::Stick_Dead_Trigger() {
    static const int id = Hash("Stick_Dead");
    return id;
}
int CharacterGroundAnimationController::Stick_To_Fall_Bool() {
    static const int id = Hash("Stick_Dead_To_Fall");
    return id;
}
// Names a state, not a parameter: ContinueAfterGame passes it to Play, while the other ids go to
// SetTrigger, SetBool or SetFloat.
int CharacterGroundAnimationController::Run_State_Name() {
    static const int id = Hash("Run");
    return id;
}
int CharacterGroundAnimationController::RunBlend_Float() {
    static const int id = Hash("Run_Blend");
    return id;
}
int CharacterGroundAnimationController::Fall_Triggers() {
    static const int id = Hash("Falling");
    return id;
}

void CharacterGroundAnimationController::Initialize() {
    SetInstance(this);
    // Filled before the jump subscription below, since OnJumped draws from this list.
    _runToJumpUpTriggers = {RunToJumpUp_V1_Trigger(), RunToJumpUp_V2_Trigger()};
    // Nothing else in this controller writes Run_Blend, so the run keeps this value unless other
    // code changes it.
    if (Engine::Animator* animator = Animator()) animator->SetFloat(RunBlend_Float(), 1);
    CharacterEvents::CharacterJumped.Subscribe(*this, [this] { OnJumped(); });
    CharacterEvents::CharacterGrounded.Subscribe(*this, [this] { OnGrounded(); });
    CharacterEvents::CharacterCrouched.Subscribe(*this, [this] { OnCrouched(); });
    CharacterEvents::CharacterSwitchedToLeft.Subscribe(*this, [this](int from, int to) { OnSwitchedToLeft(from, to); });
    CharacterEvents::CharacterSwitchedToRight.Subscribe(*this,
                                                        [this](int from, int to) { OnSwitchedToRight(from, to); });
    CharacterEvents::CharacterStartedToFall.Subscribe(*this, [this] { OnStartedToFall(); });
}

void CharacterGroundAnimationController::StartAgainController() {
    // Sets the speed back to 1 in case it was changed while another controller was current. Unlike
    // the flight start, this clears no triggers and fires none.
    if (Engine::Animator* animator = Animator()) animator->SetSpeed(1);
    SetCurrentInstance(this);
}

void CharacterGroundAnimationController::Update() {
    if (!SystemShouldRun()) return;
    Engine::Animator* animator = Animator();
    const CharacterSettings* settings = MoveSettings();
    // Without the move settings neither blend can be computed, so the whole step is skipped, the
    // lane timer included.
    if (!animator || !settings) return;

    // Jump_Blend is written only during a jump. A fall without a jump leaves it alone, as
    // OnStartedToFall fires its own trigger for that.
    if (const CharacterMovementAbstract* mover = Mover(); mover && mover->IsJumping()) {
        const float startVelocity = settings->JumpStartVelocity();
        float b = 1;
        if (startVelocity != 0)
            b = std::min(std::fabs(mover->VerticalVelocity() / startVelocity), 1.0f);
        else
            WarnZeroJumpStart(*settings);
        // Maps the whole jump onto 0 to 1, with the top at 0.5. With a start speed of 10, rising
        // at 4 gives b = 0.4 and a blend of 0.3; falling at 4 gives 0.7. Falling faster than the
        // start speed stays at 1, because b is capped.
        animator->SetFloat(JumpBlend_Float(), mover->IsFalling() ? 0.5f + b / 2 : (1 - b) / 2);
    }

    const float laneSwitchDuration = settings->LaneSwitchDuration();
    // SwitchCharacterAnimation sets the timer to 0 to open this window. A duration of 0 never
    // enters the branch, so the division below cannot be by zero.
    if (_switchTimer < laneSwitchDuration) {
        _switchTimer += Engine::Time::deltaTime();
        // Share of the lane change already done: 0.1 s into a change of 0.25 s gives 0.4.
        animator->SetFloat(SwitchLaneBlend_Float(), _switchTimer / laneSwitchDuration);
    } else {
        // Written again on each frame outside a lane change, until the next ground lane change
        // sets it to false.
        animator->SetBool(SwitchLaneToRun_Bool(), true);
    }
}

void CharacterGroundAnimationController::OnJumped() {
    if (!SystemShouldRun()) return;
    Engine::Animator* animator = Animator();
    if (!animator) return;
    // Picks one of the two take-off variants at random.
    animator->SetTrigger(Utilities::ExtensionMethods::GetRandom(_runToJumpUpTriggers));
    // Still true from the last landing, so it is cleared here and stays false until OnGrounded
    // reports the next one.
    animator->SetBool(FallToRun_Bool(), false);
}

void CharacterGroundAnimationController::OnCrouched() {
    if (!SystemShouldRun()) return;
    Engine::Animator* animator = Animator();
    if (!animator) return;
    // Picks the slide variant before the trigger fires, so the slide starts with the new value.
    animator->SetFloat(Slide_Switcher(), ZeroOrOne());
    animator->SetTrigger(Slide_Trigger());
}

void CharacterGroundAnimationController::OnStartedToFall() {
    if (!SystemShouldRun()) return;
    const CharacterMovementAbstract* mover = Mover();
    // The way down of a jump is already shown by the upper half of Jump_Blend, and a dead
    // character keeps its death animation. A missing mover counts as not jumping.
    if ((mover && mover->IsJumping()) || CharacterIsDead()) return;
    Engine::Animator* animator = Animator();
    if (!animator) return;
    animator->SetTrigger(Fall_Triggers());
    animator->SetBool(FallToRun_Bool(), false);
}

void CharacterGroundAnimationController::OnGrounded() {
    if (!SystemShouldRun()) return;
    const CharacterMovementAbstract* mover = Mover();
    // Only a landing that ends a fall counts, so the event has to arrive while the mover still
    // reports falling. Otherwise Fall_To_Run stays as it was.
    if (!mover || !mover->IsFalling() || CharacterIsDead()) return;
    Engine::Animator* animator = Animator();
    if (!animator) return;
    // The landing variant is chosen before the bool that announces the landing.
    animator->SetFloat(Fall_Damage_Switcher(), ZeroOrOne());
    animator->SetBool(FallToRun_Bool(), true);
}

// The lane numbers are not needed: the direction comes from which event fired. Right leans by the
// positive angle, left by the negative one.
void CharacterGroundAnimationController::OnSwitchedToRight(int, int) {
    if (!SystemShouldRun()) return;
    const CharacterAnimationSettings* settings = AnimationSettings();
    if (!settings) return;
    const CharacterMovementAbstract* mover = Mover();
    if (mover && mover->IsJumping())
        LaneAirSwitchRotationAnimation(settings->LaneAirSwitchAngle());
    else
        SwitchCharacterAnimation(settings->LaneSwitchAngle(), true);
}

void CharacterGroundAnimationController::OnSwitchedToLeft(int, int) {
    if (!SystemShouldRun()) return;
    const CharacterAnimationSettings* settings = AnimationSettings();
    if (!settings) return;
    const CharacterMovementAbstract* mover = Mover();
    // In the air the jump animation keeps playing: no Switch_Lane trigger, no hop and no restart
    // of the lane timer, just the lean with its own angle and timing.
    if (mover && mover->IsJumping())
        LaneAirSwitchRotationAnimation(-settings->LaneAirSwitchAngle());
    else
        SwitchCharacterAnimation(-settings->LaneSwitchAngle(), false);
}

void CharacterGroundAnimationController::SwitchCharacterAnimation(float targetAngle, bool isRight) {
    _switchTimer = 0;
    if (Engine::Animator* animator = Animator()) {
        // Update leaves this true after the previous lane change, so it is cleared before the new
        // trigger is set.
        animator->SetBool(SwitchLaneToRun_Bool(), false);
        animator->SetFloat(SwitchLane_Switcher(), isRight ? 1.0f : 0.0f);
        animator->SetTrigger(SwitchLanes_Trigger());
    }
    // The hop moves the local height and the lean turns the rotation, so the two tweens can run
    // side by side on the same skin.
    LaneSwitchYOffsetAnimation();
    LaneSwitchRotationAnimation(targetAngle);
}

void CharacterGroundAnimationController::LaneSwitchRotationAnimation(float targetAngle) { Lean(targetAngle, false); }

void CharacterGroundAnimationController::LaneAirSwitchRotationAnimation(float targetAngle) { Lean(targetAngle, true); }

Engine::Transform* CharacterGroundAnimationController::SkinTransform() {
    CharacterSkinManager* skins = CharacterSkinManager::Instance();
    return skins ? skins->Transform() : nullptr;
}

// Static, and looks up skin and settings on each call. The delayed return in Lean therefore needs
// no pointer to the controller and turns whichever skin is current by then.
void CharacterGroundAnimationController::RotateSkinTo(float angle, bool air) {
    Engine::Transform* skin = SkinTransform();
    const CharacterAnimationSettings* settings = AnimationSettings();
    if (!skin || !settings) return;
    const float duration = air ? settings->LaneAirSwitchRotationDuration() : settings->LaneSwitchRotationDuration();
    const bool useCurve = air ? settings->UseAnimationCurveForLaneAirSwitchRotation()
                              : settings->UseAnimationCurveForLaneSwitchRotation();
    const Engine::Tween tween = Engine::Tweens::Rotate(skin, Engine::Quaternion::Euler(0, angle, 0), duration);
    // The settings offer either a custom curve or a stock ease for each kind of lean; the flag
    // decides which one is read.
    if (useCurve)
        tween.SetEase(air ? settings->LaneAirSwitchRotationCurve() : settings->LaneSwitchRotationCurve());
    else
        tween.SetEase(air ? settings->LaneAirSwitchRotationEase() : settings->LaneSwitchRotationEase());
}

void CharacterGroundAnimationController::Lean(float targetAngle, bool air) {
    const CharacterAnimationSettings* animation = AnimationSettings();
    const CharacterSettings* settings = MoveSettings();
    if (!animation || !settings) return;
    RotateSkinTo(targetAngle, air);
    // Also the length of the return. With a lane change of 0.5 s and a rotation of 0.2 s, the
    // return starts at 0.3 s and ends at 0.5 s, together with the lane change.
    const float rotation = air ? animation->LaneAirSwitchRotationDuration() : animation->LaneSwitchRotationDuration();
    // Upright again once the lane change is over; the return is bound to this controller, so it
    // is dropped when the run's scene goes.
    Delay([air] { RotateSkinTo(0, air); }, settings->LaneSwitchDuration() - rotation);
}

void CharacterGroundAnimationController::LaneSwitchYOffsetAnimation() {
    Engine::Transform* skin = SkinTransform();
    const CharacterAnimationSettings* animation = AnimationSettings();
    const CharacterSettings* settings = MoveSettings();
    if (!skin || !animation || !settings) return;

    // Completing a running rise builds its fall, which the second call finishes: the model is back
    // at its resting height before the next hop, so hops never stack up.
    _yRiseOffSetTween.Complete();
    _yFallOffSetTween.Complete();

    // Must be read after both Complete calls: in the middle of a hop it would take a raised height
    // as the resting one, and the model would climb with each quick lane change.
    const float rest = skin->localPosition().y;
    // Rise and fall take half each, so a lane change of 0.4 s gives 0.2 s up and 0.2 s down.
    const float half = settings->LaneSwitchDuration() * 0.5f;
    _yRiseOffSetTween = Engine::Tweens::LocalMoveY(skin, rest + animation->LaneSwitchYOffset(), half);
    if (animation->UseAnimationCurveForLaneSwitchYOffsetRise())
        _yRiseOffSetTween.SetEase(animation->LaneSwitchYOffsetRiseCurve());
    else
        _yRiseOffSetTween.SetEase(animation->LaneSwitchYOffsetRiseEase());

    // The tween lives with the skin, not with this controller, so the fall checks both again.
    const Engine::Ref<CharacterGroundAnimationController> self(this);
    // Weak handles in place of raw pointers, because either object may be gone when the rise
    // completes. The resting height and half time are copied, as this call has returned by then.
    const Engine::Ref<Engine::Transform> skinRef(skin);
    _yRiseOffSetTween.OnComplete([self, skinRef, rest, half] {
        CharacterGroundAnimationController* controller = self.Get();
        Engine::Transform* target = skinRef.Get();
        const CharacterAnimationSettings* fallSettings = CharacterAnimationSettings::TryInstance();
        if (!controller || !target || !fallSettings) return;
        // Stored in the member so that the next hop can complete it. It returns to the captured
        // height, not to one measured at the top.
        controller->_yFallOffSetTween = Engine::Tweens::LocalMoveY(target, rest, half);
        if (fallSettings->UseAnimationCurveForLaneSwitchYOffsetFall())
            controller->_yFallOffSetTween.SetEase(fallSettings->LaneSwitchYOffsetFallCurve());
        else
            controller->_yFallOffSetTween.SetEase(fallSettings->LaneSwitchYOffsetFallEase());
    });
}

// The callback runs after the animation's duration, or with a delay of 0 if the settings are
// missing, so the death flow still goes on. While the system is not running, nothing plays and the
// callback is dropped.
void CharacterGroundAnimationController::PlayCharacterNormalDeadAnim(std::function<void()> callback) {
    if (!SystemShouldRun()) return;
    // Both resets come before the death trigger, so an earlier jump or slide cannot fire over it
    // and the death trigger itself is not cleared.
    ResetAllAnimatorBools();
    ResetAllAnimatorTriggers();
    if (Engine::Animator* animator = Animator()) animator->SetTrigger(Normal_Dead_Trigger());
    const CharacterAnimationSettings* animation = AnimationSettings();
    Delay(std::move(callback), animation ? animation->NormalDeadAnimationDuration() : 0.0f);
}

// First half of the stick death: the bool stays false until PlayCharacterFallDeadAnimEnd sets it,
// so the caller decides how long the character sticks.
void CharacterGroundAnimationController::PlayCharacterFallDeadAnimStart() {
    if (!SystemShouldRun()) return;
    ResetAllAnimatorBools();
    ResetAllAnimatorTriggers();
    if (Engine::Animator* animator = Animator()) {
        animator->SetBool(Stick_To_Fall_Bool(), false);
        animator->SetTrigger(Stick_Dead_Trigger());
    }
}

void CharacterGroundAnimationController::PlayCharacterFallDeadAnimEnd(std::function<void()> callback) {
    if (!SystemShouldRun()) return;
    // No resets here, unlike in the other death calls: this continues the animation begun by
    // PlayCharacterFallDeadAnimStart.
    if (Engine::Animator* animator = Animator()) animator->SetBool(Stick_To_Fall_Bool(), true);
    const CharacterAnimationSettings* animation = AnimationSettings();
    Delay(std::move(callback), animation ? animation->StickToFallAnimDuration() : 0.0f);
}

void CharacterGroundAnimationController::ContinueAfterGame() {
    if (!SystemShouldRun()) return;
    ResetAllAnimatorBools();
    ResetAllAnimatorTriggers();
    // Goes straight to the run state instead of setting a trigger, so the revival does not depend
    // on a transition out of the death pose.
    if (Engine::Animator* animator = Animator()) animator->Play(Run_State_Name());
}

void CharacterGroundAnimationController::Delay(std::function<void()> action, float seconds) {
    Utilities::UtilitiesMono* utilities = Utilities::UtilitiesMono::Instance();
    // Without the service the action is not run at once either, so a death callback passed in here
    // is lost along with the delay.
    if (!utilities) {
        Engine::Debug::LogError(
            "CharacterGroundAnimationController: no delayed-action service; the delayed step is dropped");
        return;
    }
    // Passing this as the owner is what ties the action to the controller's lifetime.
    utilities->DoSomethingDelayed(std::move(action), seconds, this);
}

}  // namespace TulverminkRemaster::Gameplay::Character
