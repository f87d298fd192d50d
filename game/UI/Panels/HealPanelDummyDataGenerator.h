/*
 * Supplies an empty placeholder record for the heal flash, as a plain generator without a
 * singleton.
 */
#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/HealPanelData.h"

namespace TulverminkRemaster::UI {

class HealPanelDummyDataGenerator : public IPanelDataGenerator<HealPanelData> {
public:
    HealPanelData GenerateData() override { return HealPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
