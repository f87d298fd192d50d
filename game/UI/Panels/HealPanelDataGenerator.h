/*
 * Supplies the heal flash's record through the shared generator singleton; the record is empty, so
 * no game state is read.
 */
#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/HealPanelData.h"

namespace TulverminkRemaster::UI {

class HealPanelDataGenerator : public PanelDataGeneratorSingleton<HealPanelDataGenerator, HealPanelData> {
public:
    HealPanelDataGenerator() = default;
    HealPanelData GenerateData() override { return HealPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
