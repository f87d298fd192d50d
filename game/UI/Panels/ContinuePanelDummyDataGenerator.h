#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/ContinuePanelData.h"

namespace TulverminkRemaster::UI {

// The record a continue panel marked open by default would be prepared with.
class ContinuePanelDummyDataGenerator : public IPanelDataGenerator<ContinuePanelData> {
public:
    ContinuePanelData GenerateData() override {
        return ContinuePanelData{true, 10.0f, true, BuyType::Coin, 0};
    }
};

}  // namespace TulverminkRemaster::UI
