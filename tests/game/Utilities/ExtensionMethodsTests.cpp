/*
 * Pins how GetRandom turns a random draw into a list element, first with scripted draws for exact
 * results, then with a seeded generator for an even spread. An empty list is refused with a named
 * error.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Utilities/ExtensionMethods.h"
#include "engine/core/Random.h"

using TulverminkRemaster::Utilities::ExtensionMethods;

namespace {

class ExtensionMethodsTest : public TestSupport::EngineTest {};

TEST_F(ExtensionMethodsTest, GetRandomReturnsTheElementAtOneDraw) {
    std::vector<std::string> list = {"left", "middle", "right"};
    // Calls take these values in order: 2 reads "right", 0 selects the element that gets
    // overwritten, and 5 lies outside the three elements.
    Engine::Random::ScriptInts({2, 0, 5});
    EXPECT_EQ(ExtensionMethods::GetRandom(list), "right");
    // The element itself, not a copy.
    ExtensionMethods::GetRandom(list) = "first";
    EXPECT_EQ(list[0], "first");
    // A scripted draw outside the list is an error, never a read past its end.
    EXPECT_THROW(ExtensionMethods::GetRandom(list), std::out_of_range);

    Engine::Random::InitState(3);
    std::array<int, 3> seen{};
    const std::vector<int> numbers = {0, 1, 2};
    // 300 draws over three values average 100 each, so the floor of 60 leaves wide room for
    // chance.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<std::size_t>(ExtensionMethods::GetRandom(numbers))];
    for (int count : seen) EXPECT_GT(count, 60);
}

TEST_F(ExtensionMethodsTest, GetRandomOfAnEmptyListThrows) {
    std::vector<int> empty;
    try {
        ExtensionMethods::GetRandom(empty);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "GetRandom: the list is empty");
    }
}

}  // namespace
