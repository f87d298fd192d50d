/*
 * Forwards the character's HUD calls to GameplayPanel with the arguments unchanged. The panel is
 * looked up on each call and no pointer is kept, so the adapter doesn't depend on the panel's
 * lifetime.
 */
#include "UI/Panels/GameplayPanelCharacterHud.h"

#include "UI/Panels/GameplayPanel.h"

namespace TulverminkRemaster::UI {

// The panel takes skinIcon as its afterIcon, the sprite shown once the countdown ends.
void GameplayPanelCharacterHud::UsePowerUp(float duration, const Gameplay::Character::Sprite& icon,
                                           const Gameplay::Character::Sprite& skinIcon) {
    if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UsePowerUp(duration, icon, skinIcon);
}

void GameplayPanelCharacterHud::UpdatePowerSlider(float fill, bool full, const Gameplay::Character::Sprite& icon,
                                                  float animationDuration) {
    if (GameplayPanel* panel = GameplayPanel::Instance()) panel->UpdatePowerSlider(fill, full, icon, animationDuration);
}

void GameplayPanelCharacterHud::SetCoinText(int coins) {
    if (GameplayPanel* panel = GameplayPanel::Instance()) panel->SetCoinText(coins);
}

}  // namespace TulverminkRemaster::UI
