#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/ContinuePanelData.h"

namespace TulverminkRemaster::UI {

// The continue offer of the run as it stands: the price grows with every continue used.
class ContinuePanelDataGenerator : public PanelDataGeneratorSingleton<ContinuePanelDataGenerator, ContinuePanelData> {
public:
    // Countdown of the record made without the game data or the run controller, s.
    static constexpr float kFallbackContinueTimer = 3.0f;

    ContinuePanelDataGenerator() = default;

    // Each missing input is reported to the crash reporter first. Without the game data or the run
    // controller no price can be made: the record then offers neither ad nor payment, so the panel
    // only counts down into the end of the run.
    ContinuePanelData GenerateData() override;

    // A rewarded ad can be shown now: the ad service exists and has one ready.
    static bool IsRewardedAdAvailable();
};

}  // namespace TulverminkRemaster::UI
