#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/PausePanelData.h"

namespace TulverminkRemaster::UI {

// The pause popup's live record maker, built at start-up with the other run generators.
class PausePanelDataGenerator : public PanelDataGeneratorSingleton<PausePanelDataGenerator, PausePanelData> {
public:
    PausePanelDataGenerator() = default;
    PausePanelData GenerateData() override { return PausePanelData{}; }
};

}  // namespace TulverminkRemaster::UI
