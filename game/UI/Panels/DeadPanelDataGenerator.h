#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/DeadPanelData.h"

namespace TulverminkRemaster::UI {

// The run's result as it stands now: collected coins and gems, the score, the UTC time and the
// current mover's move count (each 0 when its source is missing), and whether an ad can be shown.
class DeadPanelDataGenerator : public PanelDataGeneratorSingleton<DeadPanelDataGenerator, DeadPanelData> {
public:
    DeadPanelDataGenerator() = default;
    DeadPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
