#pragma once
#include <optional>

#include "Services/Player/Data/ScoreResData.h"

namespace TulverminkRemaster::UI {

// The finished run the end-of-run panel credits. The placeholder carries no run result, and a
// record without one never fills the panel.
struct DeadPanelData {
    bool AdAvailable = false;
    std::optional<Services::Data::ScoreResData> ScoreResData;
};

}  // namespace TulverminkRemaster::UI
