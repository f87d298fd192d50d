#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/MoneyPanelData.h"

namespace TulverminkRemaster::UI {

// The bar's live record: the player's balances read from the player data controller at the call.
// With no controller the record is zeros and an error is logged.
class MoneyPanelDataGenerator : public PanelDataGeneratorSingleton<MoneyPanelDataGenerator, MoneyPanelData> {
public:
    MoneyPanelDataGenerator() = default;
    MoneyPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
