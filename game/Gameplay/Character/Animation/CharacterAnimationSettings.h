#pragma once
#include "General/DataAssetSingleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace TulverminkRemaster::Gameplay::Character {

// Timings, angles, eases and curves of the character's animation: death callbacks, the lane tween
// of the movers, the ground and air leans and the lane-change hop. Read from
// assets/settings/CharacterAnimationSettings.json; the constructor sets nothing, so every value
// comes from the file (zero, false, Unset or an empty curve without it). Each "use curve" flag
// picks the curve instead of the ease.
class CharacterAnimationSettings : public General::DataAssetSingleton<CharacterAnimationSettings> {
public:
    static constexpr const char* TypeName = "CharacterAnimationSettings";

    // Delay from "Stick_Dead_To_Fall" to the air death's callback, s.
    float StickToFallAnimDuration() const { return _stickToFallDeadInvokeCallbackDuration; }
    // Delay from "Normal_Dead" to the normal death's callback, s.
    float NormalDeadAnimationDuration() const { return _normalDeadInvokeCallbackDuration; }

    // The movers' lane tween.
    bool UseAnimationCurveForLaneSwitchTransition() const { return _useAnimationCurveForLaneSwitchTransition; }
    Engine::Ease LaneSwitchEase() const { return _laneSwitchEase; }
    const Engine::AnimationCurve& LaneSwitchCurve() const { return _laneSwitchCurve; }

    // Lean on the ground: angle in degrees, duration of each way in s.
    float LaneSwitchAngle() const { return _laneSwitchAngle; }
    float LaneSwitchRotationDuration() const { return _laneSwitchRotationDuration; }
    bool UseAnimationCurveForLaneSwitchRotation() const { return _useAnimationCurveForLaneSwitchRotation; }
    Engine::Ease LaneSwitchRotationEase() const { return _laneSwitchRotationEase; }
    const Engine::AnimationCurve& LaneSwitchRotationCurve() const { return _laneSwitchRotationCurve; }

    // Lean in the air: angle in degrees, duration of each way in s.
    float LaneAirSwitchAngle() const { return _laneAirSwitchAngle; }
    float LaneAirSwitchRotationDuration() const { return _laneAirSwitchRotationDuration; }
    bool UseAnimationCurveForLaneAirSwitchRotation() const { return _useAnimationCurveForLaneAirSwitchRotation; }
    Engine::Ease LaneAirSwitchRotationEase() const { return _laneAirSwitchRotationEase; }
    const Engine::AnimationCurve& LaneAirSwitchRotationCurve() const { return _laneAirSwitchRotationCurve; }

    // The hop of a ground lane change: its height, then the rise and the fall.
    float LaneSwitchYOffset() const { return _laneSwitchYOffset; }
    bool UseAnimationCurveForLaneSwitchYOffsetRise() const { return _useAnimationCurveForLaneSwitchYOffsetRise; }
    Engine::Ease LaneSwitchYOffsetRiseEase() const { return _laneSwitchYOffsetRiseEase; }
    const Engine::AnimationCurve& LaneSwitchYOffsetRiseCurve() const { return _laneSwitchYOffsetRiseCurve; }
    bool UseAnimationCurveForLaneSwitchYOffsetFall() const { return _useAnimationCurveForLaneSwitchYOffsetFall; }
    Engine::Ease LaneSwitchYOffsetFallEase() const { return _laneSwitchYOffsetFallEase; }
    const Engine::AnimationCurve& LaneSwitchYOffsetFallCurve() const { return _laneSwitchYOffsetFallCurve; }

    template <class V>
    void VisitMembers(V& v) {
        v("_stickToFallDeadInvokeCallbackDuration", _stickToFallDeadInvokeCallbackDuration);
        v("_normalDeadInvokeCallbackDuration", _normalDeadInvokeCallbackDuration);
        v("_useAnimationCurveForLaneSwitchTransition", _useAnimationCurveForLaneSwitchTransition);
        v("_laneSwitchEase", _laneSwitchEase);
        v("_laneSwitchCurve", _laneSwitchCurve);
        v("_laneSwitchAngle", _laneSwitchAngle);
        v("_laneSwitchRotationDuration", _laneSwitchRotationDuration);
        v("_useAnimationCurveForLaneSwitchRotation", _useAnimationCurveForLaneSwitchRotation);
        v("_laneSwitchRotationEase", _laneSwitchRotationEase);
        v("_laneSwitchRotationCurve", _laneSwitchRotationCurve);
        v("_laneAirSwitchAngle", _laneAirSwitchAngle);
        v("_laneAirSwitchRotationDuration", _laneAirSwitchRotationDuration);
        v("_useAnimationCurveForLaneAirSwitchRotation", _useAnimationCurveForLaneAirSwitchRotation);
        v("_laneAirSwitchRotationEase", _laneAirSwitchRotationEase);
        v("_laneAirSwitchRotationCurve", _laneAirSwitchRotationCurve);
        v("_laneSwitchYOffset", _laneSwitchYOffset);
        v("_useAnimationCurveForLaneSwitchYOffsetRise", _useAnimationCurveForLaneSwitchYOffsetRise);
        v("_laneSwitchYOffsetRiseEase", _laneSwitchYOffsetRiseEase);
        v("_laneSwitchYOffsetRiseCurve", _laneSwitchYOffsetRiseCurve);
        v("_useAnimationCurveForLaneSwitchYOffsetFall", _useAnimationCurveForLaneSwitchYOffsetFall);
        v("_laneSwitchYOffsetFallEase", _laneSwitchYOffsetFallEase);
        v("_laneSwitchYOffsetFallCurve", _laneSwitchYOffsetFallCurve);
    }

private:
    float _stickToFallDeadInvokeCallbackDuration = 0;
    float _normalDeadInvokeCallbackDuration = 0;
    bool _useAnimationCurveForLaneSwitchTransition = false;
    Engine::Ease _laneSwitchEase = Engine::Ease::Unset;
    Engine::AnimationCurve _laneSwitchCurve;
    float _laneSwitchAngle = 0;
    float _laneSwitchRotationDuration = 0;
    bool _useAnimationCurveForLaneSwitchRotation = false;
    Engine::Ease _laneSwitchRotationEase = Engine::Ease::Unset;
    Engine::AnimationCurve _laneSwitchRotationCurve;
    float _laneAirSwitchAngle = 0;
    float _laneAirSwitchRotationDuration = 0;
    bool _useAnimationCurveForLaneAirSwitchRotation = false;
    Engine::Ease _laneAirSwitchRotationEase = Engine::Ease::Unset;
    Engine::AnimationCurve _laneAirSwitchRotationCurve;
    float _laneSwitchYOffset = 0;
    bool _useAnimationCurveForLaneSwitchYOffsetRise = false;
    Engine::Ease _laneSwitchYOffsetRiseEase = Engine::Ease::Unset;
    Engine::AnimationCurve _laneSwitchYOffsetRiseCurve;
    bool _useAnimationCurveForLaneSwitchYOffsetFall = false;
    Engine::Ease _laneSwitchYOffsetFallEase = Engine::Ease::Unset;
    Engine::AnimationCurve _laneSwitchYOffsetFallCurve;
};

}  // namespace TulverminkRemaster::Gameplay::Character
