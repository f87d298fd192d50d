#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/SettingsPanelData.h"

namespace TulverminkRemaster::UI {

// The placeholder record: every field at its default.
class SettingsPanelDummyDataGenerator : public IPanelDataGenerator<SettingsPanelData> {
public:
    SettingsPanelData GenerateData() override { return SettingsPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
