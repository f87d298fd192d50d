#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/DeadPanelData.h"

namespace TulverminkRemaster::UI {

// No ad and no run result.
class DeadPanelDummyDataGenerator : public IPanelDataGenerator<DeadPanelData> {
public:
    DeadPanelData GenerateData() override { return DeadPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
