/*
 * Reads both balances from the player controller on every call and keeps no copy, so a caller
 * needs a new record after a balance changes.
 */
#include "UI/Panels/MoneyPanelDataGenerator.h"

#include "Services/Player/PlayerDataController.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

MoneyPanelData MoneyPanelDataGenerator::GenerateData() {
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) {
        Engine::Debug::LogError("MoneyPanelDataGenerator has no PlayerDataController; the balances read as 0");
        return MoneyPanelData{};
    }
    return MoneyPanelData{player->GetCoin(), player->GetGem()};
}

}  // namespace TulverminkRemaster::UI
