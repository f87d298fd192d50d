#pragma once
#include "Gameplay/Character/CharacterOutlets.h"
#include "Gameplay/Character/PowerUp/CharacterPowerUp.h"

namespace TulverminkRemaster::Gameplay::Character {

// The power of the Viking characters: a much stronger coin magnet for a while.
class VikingPower : public CharacterPowerUp {
public:
    void SetReferences(const Sprite& magnetIcon) { _magnetIcon = magnetIcon; }

    void Initialize() override {}
    void UsePowerUp() override {}
    void EndNow() override {}

    const Sprite& MagnetIcon() const { return _magnetIcon; }

private:
    Sprite _magnetIcon;
};

}  // namespace TulverminkRemaster::Gameplay::Character
