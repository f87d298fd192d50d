#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/YesNoPopupPanelData.h"

namespace TulverminkRemaster::UI {

// The popup's placeholder record: no texts and no callbacks.
class YesNoPopupPanelDummyDataDataGenerator : public IPanelDataGenerator<YesNoPopupPanelData> {
public:
    YesNoPopupPanelData GenerateData() override { return YesNoPopupPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
