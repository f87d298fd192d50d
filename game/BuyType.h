#pragma once

namespace TulverminkRemaster {

// The currency something is paid with; stored by number.
enum class BuyType { Coin = 0, Gem = 1 };

// Lets the settings loader range-check a stored BuyType.
constexpr int EnumValueCount(BuyType) { return 2; }

}  // namespace TulverminkRemaster
