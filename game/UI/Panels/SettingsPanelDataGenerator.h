#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/SettingsPanelData.h"

namespace TulverminkRemaster::UI {

// The stored sound switches and volumes, the current locale's flag and the account's state.
// A service that is missing leaves its fields at their defaults, with an error.
class SettingsPanelDataGenerator : public PanelDataGeneratorSingleton<SettingsPanelDataGenerator, SettingsPanelData> {
public:
    SettingsPanelDataGenerator() = default;
    SettingsPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
