/*
 * Fills the deletion popup's record with the login token held at the moment of the call; after a
 * change of login the record has to be generated again.
 */
#include "UI/Panels/MainMenu/DeleteAccountPanelDataGenerator.h"

#include "Services/Player/PlayerDataController.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

DeleteAccountPanelData DeleteAccountPanelDataGenerator::GenerateData() {
    DeleteAccountPanelData data;
    if (const auto* player = Services::PlayerDataController::Instance())
        data.TokenReqData.SetToken(player->GetToken());
    else
        Engine::Debug::LogWarning("DeleteAccountPanelDataGenerator: no player data controller; the token is empty");
    return data;
}

}  // namespace TulverminkRemaster::UI
