/*
 * Fills the ban notice from its record: the reason goes into the text and the ban time into the
 * remaining-time component, and a part that is not set is skipped.
 */
#include "UI/Panels/MainMenu/BanPanel.h"

#include "UI/Components/RemainingTime.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void BanPanel::InitializeScreen(const Services::BanPanelData& panelData) {
    UIPanelSingleton<BanPanel, Services::BanPanelData>::InitializeScreen(panelData);
    if (Engine::Text* reason = _reasonText.Get()) {
        reason->SetRichText(false);
        reason->SetText(panelData.Reason);
    }
    // BanTime is read as a count of ticks, not seconds.
    if (RemainingTime* remaining = _remainingTime.Get())
        remaining->InitializeComponent(Engine::TimeSpan::FromTicks(panelData.BanTime));
}

void BanPanel::SetParts(Engine::Text* reasonText, RemainingTime* remainingTime) {
    _reasonText = Engine::Ref<Engine::Text>(reasonText);
    _remainingTime = Engine::Ref<RemainingTime>(remainingTime);
}

}  // namespace TulverminkRemaster::UI
