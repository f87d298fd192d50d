#pragma once
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"

namespace Engine {
class Transform;
}

namespace TulverminkRemaster::UI {

// Escape to edges plus a camera move: while the panel is open the camera stands at the target
// marker's pose, while it is closed at the original marker's.
class CharacterPanelAnimation : public UIEscapeToEdgesAnim {
public:
    void SetCamera(Engine::Transform* camera, Engine::Transform* originalPose, Engine::Transform* targetPose);

    void ShowAnimation(Action callback, bool isInstant) override;
    void HideAnimation(Action callback, bool isInstant) override;
    void PrepareForShowAnimation() override;
    void PrepareForHideAnimation() override;

private:
    void PlaceCamera(const Engine::Ref<Engine::Transform>& pose);
    void MoveCamera(const Engine::Ref<Engine::Transform>& pose, bool isInstant);

    Engine::Ref<Engine::Transform> _cameraOriginalPosition;
    Engine::Ref<Engine::Transform> _cameraTargetPosition;
    Engine::Ref<Engine::Transform> _cameraTransform;
};

}  // namespace TulverminkRemaster::UI
