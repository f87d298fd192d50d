#pragma once
#include <memory>

#include "Services/Catalogue/NonConsumableMap.h"
#include "Services/Player/Data/NonConsumableItemID.h"

namespace TulverminkRemaster::UI {

// What the main menu shows: one map of the catalogue with its neighbours, whether it is owned,
// whether a mission waits to be claimed, and whether the tutorial run has been completed. The
// placeholder record has no map.
struct MainMenuPanelData {
    bool TaskNotification = false;
    bool IsMapPurchased = false;
    NonConsumableItemID NextMap = NonConsumableItemID::NotDefined;
    NonConsumableItemID PreviousMap = NonConsumableItemID::NotDefined;
    std::shared_ptr<const Services::NonConsumableMap> Map;
    bool IsTutorialCompleted = false;
};

}  // namespace TulverminkRemaster::UI
