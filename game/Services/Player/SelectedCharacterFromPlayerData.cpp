/*
 * Casts the stored character's enum to the plain int the interface returns; each call goes through
 * the live controller and so parses the player record once.
 */
#include "Services/Player/SelectedCharacterFromPlayerData.h"

#include "Services/Player/PlayerDataController.h"

namespace TulverminkRemaster::Services {

int SelectedCharacterFromPlayerData::GetSelectedCharacterID() const {
    const PlayerDataController* controller = PlayerDataController::Instance();
    if (!controller) return static_cast<int>(NonConsumableItemID::Tulvermink_Default);
    return static_cast<int>(controller->GetSelectedCharacterID());
}

}  // namespace TulverminkRemaster::Services
