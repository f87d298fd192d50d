#pragma once
#include "Services/Account/BanPanelData.h"
#include "UI/IPanelDataGenerator.h"

namespace TulverminkRemaster::UI {

// The ban notice's record maker, which completes the panel pattern: the ban check fills the
// record itself, so nothing builds one.
class BanPanelDataGenerator : public IPanelDataGenerator<Services::BanPanelData> {
public:
    Services::BanPanelData GenerateData() override { return {}; }
};

}  // namespace TulverminkRemaster::UI
