#pragma once
#include "Services/Account/BanPanelData.h"
#include "UI/Panels/MainMenu/BanPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

class RemainingTime;

// The ban notice: the backend's reason as sent and the time left, over everything, with no way
// out. The ban check fills and shows it itself, so no manager prepares it and it never becomes
// Instance.
class BanPanel : public UIPanelSingleton<BanPanel, Services::BanPanelData>, public Services::IBanPanel {
public:
    using DummyDataGenerator = BanPanelDummyDataGenerator;

    // Showing and hiding are instant.
    IUIPanelAnimation* OpenCloseAnimation() override { return &_noAnimation; }
    // The reason as plain text (markup shows as typed) and the time left, fixed now.
    void InitializeScreen(const Services::BanPanelData& panelData) override;

    void SetParts(Engine::Text* reasonText, RemainingTime* remainingTime);
    Engine::Text* ReasonText() const { return _reasonText.Get(); }

private:
    UINoAnimation _noAnimation;
    Engine::Ref<Engine::Text> _reasonText;
    Engine::Ref<RemainingTime> _remainingTime;
};

}  // namespace TulverminkRemaster::UI
