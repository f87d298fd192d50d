/*
 * Builds the record for the selected map in one pass: it reads the task manager, the player and
 * the catalogue, finds the map's place in the catalogue list, and derives the neighbours and
 * ownership from that place. Data only flows outward, as nothing here changes a service. A missing
 * service is logged and replaced by a default, so the caller gets a record in every case, though
 * its Map may be null.
 */
#include "UI/Panels/MainMenu/MainMenuPanelDataGenerator.h"

#include <string>

#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/Tasks/TaskManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

bool MainMenuPanelDataGenerator::AnyTaskCompleted() {
    if (const Services::Tasks::TaskManager* tasks = Services::Tasks::TaskManager::TryInstance())
        return tasks->AnyTaskCompleted();
    Engine::Debug::LogWarning("MainMenuPanelDataGenerator: there is no TaskManager; no mission shows as completed");
    return false;
}

bool MainMenuPanelDataGenerator::IsTutorialCompleted() {
    if (const Services::LocalPersistentDataManager* prefs = Services::LocalPersistentDataManager::Instance())
        return prefs->IsTutorialCompleted();
    Engine::Debug::LogWarning("MainMenuPanelDataGenerator: there is no LocalPersistentDataManager");
    return true;
}

MainMenuPanelData MainMenuPanelDataGenerator::GenerateData() {
    MainMenuPanelData data;
    data.TaskNotification = AnyTaskCompleted();

    const Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) Engine::Debug::LogWarning("MainMenuPanelDataGenerator: there is no PlayerDataController");
    const NonConsumableItemID current = player ? player->GetSelectedMapID() : NonConsumableItemID::NotDefined;

    const Services::NonConsumableItemSettings* catalogue = Services::NonConsumableItemSettings::TryInstance();
    if (!catalogue || catalogue->NonConsumableMaps().empty()) {
        Engine::Debug::LogError("MainMenuPanelDataGenerator: the catalogue has no maps");
        return data;
    }
    const auto& maps = catalogue->NonConsumableMaps();
    // The list's size stands for "not found", since no valid index can equal it. With three maps,
    // index stays 3 when no id matches, and the test below then turns it into 0.
    std::size_t index = maps.size();
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i] && maps[i]->Id() == current) {
            index = i;
            break;
        }
    if (index == maps.size()) {
        Engine::Debug::LogWarning("MainMenuPanelDataGenerator: the selected map " +
                                  std::to_string(static_cast<int>(current)) +
                                  " is not in the catalogue; its first map is shown");
        index = 0;
    }
    data.Map = maps[index];
    if (!data.Map) {
        Engine::Debug::LogError("MainMenuPanelDataGenerator: the catalogue's map list holds an empty entry");
        return data;
    }
    // The neighbours do not wrap round. With three maps and index 0, NextMap is the id of entry 1
    // and PreviousMap stays NotDefined; at index 2 it is the other way round. An empty
    // neighbouring entry also leaves NotDefined.
    if (index + 1 < maps.size() && maps[index + 1]) data.NextMap = maps[index + 1]->Id();
    if (index > 0 && maps[index - 1]) data.PreviousMap = maps[index - 1]->Id();
    // Ownership is asked for the map really shown, which may be the fallback and not the selected
    // id. Without a player the map counts as not purchased.
    data.IsMapPurchased = player && player->IsNonConsumablePurchased(data.Map->Id());

    data.IsTutorialCompleted = IsTutorialCompleted();
    return data;
}

}  // namespace TulverminkRemaster::UI
