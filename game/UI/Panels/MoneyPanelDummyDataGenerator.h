#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/MoneyPanelData.h"

namespace TulverminkRemaster::UI {

// The bar's placeholder record: no coins, no gems.
class MoneyPanelDummyDataGenerator : public IPanelDataGenerator<MoneyPanelData> {
public:
    MoneyPanelData GenerateData() override { return MoneyPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
