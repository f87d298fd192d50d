/*
 * Turns the flash image opaque white whenever the screen is initialized, so a colour or alpha left
 * on it doesn't carry over.
 */
#include "UI/Panels/HealPanel.h"

#include "engine/ui/Image.h"

namespace TulverminkRemaster::UI {

void HealPanel::SetHealImage(Engine::Image* image) { _healImage = Engine::Ref<Engine::Image>(image); }

void HealPanel::InitializeScreen(const HealPanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    if (Engine::Image* image = _healImage.Get()) image->SetColor(Engine::Color(1, 1, 1, 1));
}

}  // namespace TulverminkRemaster::UI
