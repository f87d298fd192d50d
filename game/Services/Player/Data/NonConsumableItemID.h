#pragma once

namespace TulverminkRemaster {

// Everything the player can own: eight characters and three maps. Stored and sent as its number;
// a stored or received number outside the list is kept as it is, and the readers decide.
enum class NonConsumableItemID : int {
    NotDefined = 0,
    Tulvermink_Default = 1,
    Tulvermink_Ninja = 2,
    Tulvermink_Fire = 3,
    Viking_Default = 4,
    Viking_Wise = 5,
    Viking_Rabbit = 6,
    Vega_Default = 7,
    Vega_Heart = 8,
    Map_Default = 9,
    Map_Viking = 10,
    Map_Castle = 11,
};

// Lets the settings loader range-check an id stored in an authored file.
constexpr int EnumValueCount(NonConsumableItemID) { return 12; }

}  // namespace TulverminkRemaster
