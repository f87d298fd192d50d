#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/PausePanelData.h"

namespace TulverminkRemaster::UI {

// The pause popup's placeholder record, used once when the scene's manager prepares it.
class PausePanelDummyDataGenerator : public IPanelDataGenerator<PausePanelData> {
public:
    PausePanelData GenerateData() override { return PausePanelData{}; }
};

}  // namespace TulverminkRemaster::UI
