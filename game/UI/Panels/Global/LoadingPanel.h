#pragma once
#include "UI/Panels/Global/LoadingScreenPanelData.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The persistent loading screen: the splash logos at start-up, the cover that slides over the
// screen before a scene change and the uncover once the new scene is ready. Never opened through
// a UI manager; start-up, scene switching and the menu call it directly. Its object is never
// deactivated, since the splash routine runs on it.
class LoadingPanel : public UIPanelSingleton<LoadingPanel, LoadingScreenPanelData> {
public:
    struct Parts {
        Engine::Transform* marbeckIcon = nullptr;
        Engine::Transform* tessorIcon = nullptr;
        Engine::Transform* marbeckOriginalIcon = nullptr;
        Engine::RectTransform* backGround = nullptr;
        Engine::RectTransform* frontPanel = nullptr;
        Engine::GameObject* loadingText = nullptr;
    };
    void SetParts(const Parts& parts);

    IUIPanelAnimation* OpenCloseAnimation() override { return &_noAnimation; }

    // Registers the panel and makes its object persistent.
    void Initialize() override;
    // Shows the parts the record names; the two splash logos are set to scale 0, ready to pop.
    void InitializeScreen(const LoadingScreenPanelData& panelData) override;

    // The splash: the two logos pop in one after the other, then `callback`. Returns at once.
    void ShowIcons(Action callback);
    // The cover: both layers from Top to Center, the background first; `callback` once covered.
    void RunAnimationTopToCenter(Action callback);
    // The uncover: both layers from Center to Bottom, the front layer first.
    void RunAnimationCenterToBottom(Action callback);

    float AnimDuration() const;
    Engine::Ease ToCenterEase() const;
    Engine::Ease ToDownEase() const;
    Engine::Ease ToCenterBackgroundEase() const;
    Engine::Ease ToDownBackgroundEase() const;
    float Delay() const;

private:
    Engine::Task<> Splash(Action callback);
    void PopIcon(Engine::Transform* icon);

    UINoAnimation _noAnimation;
    Engine::Ref<Engine::Transform> _marbeckIcon;
    Engine::Ref<Engine::Transform> _tessorIcon;
    Engine::Ref<Engine::Transform> _marbeckOriginalIcon;
    Engine::Ref<Engine::RectTransform> _backGround;
    Engine::Ref<Engine::RectTransform> _frontPanel;
    Engine::Ref<Engine::GameObject> _loadingText;
    // The running uncover's two moves, stopped by a cover that starts before they end.
    Engine::Tween _uncoverFront;
    Engine::Tween _uncoverBack;
};

}  // namespace TulverminkRemaster::UI
