#pragma once
#include "Gameplay/Character/CharacterOutlets.h"

namespace TulverminkRemaster::Services {

// Lets the character read its selected id from the player record. Whoever builds the run owns one
// and hands it to CharacterOutlets::SetSelectedCharacter. Without a live controller the default
// character is selected, as with no outlet at all.
class SelectedCharacterFromPlayerData : public Gameplay::Character::ISelectedCharacter {
public:
    int GetSelectedCharacterID() const override;
};

}  // namespace TulverminkRemaster::Services
