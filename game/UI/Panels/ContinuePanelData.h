#pragma once
#include "BuyType.h"

namespace TulverminkRemaster::UI {

// One continue offer: what the panel shows and what the pay button charges.
struct ContinuePanelData {
    // A rewarded ad can be shown now.
    bool IsAdAvailable = false;
    // Countdown length, s.
    float ContinueTimer = 0;
    // The pay button is shown.
    bool IsGemAvailable = false;
    BuyType ContinueWithMoney = BuyType::Coin;
    // The price of this continue.
    int ContinueAmount = 0;
};

}  // namespace TulverminkRemaster::UI
