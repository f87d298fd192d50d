#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/MainMenu/DeleteAccountPanelData.h"

namespace TulverminkRemaster::UI {

// The deletion popup's placeholder record: no request.
class DeleteAccountPanelDummyDataGenerator : public IPanelDataGenerator<DeleteAccountPanelData> {
public:
    DeleteAccountPanelData GenerateData() override { return DeleteAccountPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
