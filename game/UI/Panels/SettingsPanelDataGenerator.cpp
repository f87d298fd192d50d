/*
 * Builds one snapshot for the settings popup by asking three services in turn for the sound
 * settings, the locale's flag and the account's state. The three blocks do not depend on each
 * other, so a service that is missing costs only its own fields and the others are still read.
 */
#include "UI/Panels/SettingsPanelDataGenerator.h"

#include <exception>

#include "Services/LocalPersistentDataManager.h"
#include "Services/Localization/LocalizationManager.h"
#include "Services/Player/PlayerDataController.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

SettingsPanelData SettingsPanelDataGenerator::GenerateData() {
    SettingsPanelData data;
    if (const Services::LocalPersistentDataManager* store = Services::LocalPersistentDataManager::Instance()) {
        data.MusicVolume = store->GetMusicVolume();
        data.SfxVolume = store->GetSfxVolume();
        data.IsMusicActive = store->IsMusicActive();
        data.IsSfxActive = store->IsSfxActive();
    } else {
        Engine::Debug::LogError("SettingsPanelDataGenerator has no LocalPersistentDataManager");
    }
    if (const Services::LocalizationManager* locales = Services::LocalizationManager::Instance()) {
        // A locale lookup that throws is logged and swallowed here: the flag stays at its default
        // and the account fields below are still filled.
        try {
            data.LanguageFlag = locales->CurrentLocale().Flag();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("SettingsPanelDataGenerator has no current locale: ") + e.what());
        }
    } else {
        Engine::Debug::LogError("SettingsPanelDataGenerator has no LocalizationManager");
    }
    if (const Services::PlayerDataController* player = Services::PlayerDataController::Instance()) {
        data.IsLoggedIn = player->IsLocalPlayerLoggedIn();
        data.Username = player->GetUsername();
    } else {
        Engine::Debug::LogError("SettingsPanelDataGenerator has no PlayerDataController");
    }
    return data;
}

}  // namespace TulverminkRemaster::UI
