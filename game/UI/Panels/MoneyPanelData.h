#pragma once

namespace TulverminkRemaster::UI {

// The balances the money bar shows.
struct MoneyPanelData {
    int Coin = 0;
    int Gem = 0;
};

}  // namespace TulverminkRemaster::UI
