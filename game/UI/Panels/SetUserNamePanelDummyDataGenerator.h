#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/SetUserNamePanelData.h"

namespace TulverminkRemaster::UI {

// The popup's placeholder record: nothing to run after the apply.
class SetUserNamePanelDummyDataGenerator : public IPanelDataGenerator<SetUserNamePanelData> {
public:
    SetUserNamePanelData GenerateData() override { return SetUserNamePanelData{}; }
};

}  // namespace TulverminkRemaster::UI
