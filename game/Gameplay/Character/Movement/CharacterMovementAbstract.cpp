/*
 * Slides the shared TargetX to the centre of the lane the character manager reports at the moment
 * of the call. The caller therefore has to change the manager's lane first and pass in its own
 * tween, which the new slide replaces.
 */
#include "Gameplay/Character/Movement/CharacterMovementAbstract.h"

#include "Gameplay/Character/Animation/CharacterAnimationSettings.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "GlobalStaticData.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::Gameplay::Character {

void CharacterMovementAbstract::StartTweenToCurrentLane(Engine::Tween& laneSwitchTween) {
    _totalMoveCount += 1;
    // Two live slides would both write TargetX and pull it to different lanes.
    laneSwitchTween.Kill();
    const CharacterManager* manager = CharacterManager::Instance();
    // With no manager the target is lane 0.
    const int lane = manager ? manager->CurrentLane() : 0;
    const float target = GlobalStaticData::Instance()->GetLanePosByIndex(lane);
    laneSwitchTween = Engine::Tweens::ToFloat(
        this, [] { return TargetX; }, [](float x) { TargetX = x; }, target,
        CharacterSettings::Instance()->LaneSwitchDuration());
    // Without animation settings the slide keeps the tweens' usual OutQuad.
    const CharacterAnimationSettings* animation = CharacterAnimationSettings::TryInstance();
    if (animation && animation->UseAnimationCurveForLaneSwitchTransition())
        laneSwitchTween.SetEase(animation->LaneSwitchCurve());
    else
        laneSwitchTween.SetEase(animation ? animation->LaneSwitchEase() : Engine::Ease::OutQuad);
}

}  // namespace TulverminkRemaster::Gameplay::Character
