#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/GameplayPanelData.h"

namespace TulverminkRemaster::UI {

// The HUD's live record maker, built at start-up with the other run generators.
class GameplayPanelDataGenerator
    : public PanelDataGeneratorSingleton<GameplayPanelDataGenerator, GameplayPanelData> {
public:
    GameplayPanelDataGenerator() = default;
    GameplayPanelData GenerateData() override { return GameplayPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
