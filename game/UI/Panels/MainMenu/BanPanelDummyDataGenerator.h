#pragma once
#include "Services/Account/BanPanelData.h"
#include "UI/IPanelDataGenerator.h"

namespace TulverminkRemaster::UI {

// The ban notice's placeholder record: empty.
class BanPanelDummyDataGenerator : public IPanelDataGenerator<Services::BanPanelData> {
public:
    Services::BanPanelData GenerateData() override { return {}; }
};

}  // namespace TulverminkRemaster::UI
