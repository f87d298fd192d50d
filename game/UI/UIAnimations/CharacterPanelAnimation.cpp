/*
 * Adds a camera move to the edge animation. The base class's show and hide call the virtual
 * prepare methods, which here also snap the camera to its starting pose; the overrides then tween
 * it to the other pose. The camera uses its own duration and ease from the settings, while the
 * callback follows the base class's timing.
 */
#include "UI/UIAnimations/CharacterPanelAnimation.h"

#include "UI/UISettings.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::UI {

void CharacterPanelAnimation::SetCamera(Engine::Transform* camera, Engine::Transform* originalPose,
                                        Engine::Transform* targetPose) {
    _cameraTransform = camera;
    _cameraOriginalPosition = originalPose;
    _cameraTargetPosition = targetPose;
}

void CharacterPanelAnimation::PrepareForShowAnimation() {
    UIEscapeToEdgesAnim::PrepareForShowAnimation();
    PlaceCamera(_cameraOriginalPosition);
}

void CharacterPanelAnimation::PrepareForHideAnimation() {
    UIEscapeToEdgesAnim::PrepareForHideAnimation();
    PlaceCamera(_cameraTargetPosition);
}

void CharacterPanelAnimation::ShowAnimation(Action callback, bool isInstant) {
    // The base call must come first, because it reaches PrepareForShowAnimation below and puts the
    // camera at the original pose. With isInstant the callback also runs inside it, before the
    // camera jumps to the target.
    UIEscapeToEdgesAnim::ShowAnimation(std::move(callback), isInstant);
    MoveCamera(_cameraTargetPosition, isInstant);
}

void CharacterPanelAnimation::HideAnimation(Action callback, bool isInstant) {
    // Same order as the show: the base call first snaps the camera to the target pose, and the
    // move back starts from there.
    UIEscapeToEdgesAnim::HideAnimation(std::move(callback), isInstant);
    MoveCamera(_cameraOriginalPosition, isInstant);
}

void CharacterPanelAnimation::PlaceCamera(const Engine::Ref<Engine::Transform>& pose) {
    Engine::Transform* camera = _cameraTransform.Get();
    const Engine::Transform* marker = pose.Get();
    // Without a camera or a marker the camera stays where it is; the panel parts still move.
    if (!camera || !marker) return;
    camera->SetPosition(marker->position());
    camera->SetRotation(marker->rotation());
}

void CharacterPanelAnimation::MoveCamera(const Engine::Ref<Engine::Transform>& pose, bool isInstant) {
    Engine::Transform* camera = _cameraTransform.Get();
    const Engine::Transform* marker = pose.Get();
    if (!camera || !marker) return;
    const UISettings& settings = UISettings::Current();
    const float d = settings.CharacterPanelCameraAnimationDuration();
    const Engine::Ease e = settings.CharacterPanelCameraAnimationEase();
    Engine::Tween move = Engine::Tweens::Move(camera, marker->position(), d).SetEase(e);
    Engine::Tween turn = Engine::Tweens::Rotate(camera, marker->rotation(), d).SetEase(e);
    // Completing both tweens puts position and rotation at the marker within this call.
    if (isInstant) {
        move.Complete();
        turn.Complete();
    }
}

}  // namespace TulverminkRemaster::UI
