#pragma once
#include "Gameplay/Character/CharacterOutlets.h"

namespace TulverminkRemaster::UI {

// The character's HUD calls, sent to the live gameplay panel; with none registered they do
// nothing, so the character runs on without a HUD.
class GameplayPanelCharacterHud final : public Gameplay::Character::ICharacterHud {
public:
    void UsePowerUp(float duration, const Gameplay::Character::Sprite& icon,
                    const Gameplay::Character::Sprite& skinIcon) override;
    void UpdatePowerSlider(float fill, bool full, const Gameplay::Character::Sprite& icon,
                           float animationDuration) override;
    void SetCoinText(int coins) override;
};

}  // namespace TulverminkRemaster::UI
