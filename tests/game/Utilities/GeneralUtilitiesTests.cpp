/*
 * Checks the static helpers of GeneralUtilities: text and file name parsing, a quadratic solver, a
 * bit index and a random enum pick. Most tests walk a table of inputs and expected results and add
 * the input to the failure message, so a broken row names itself. The file scan runs in a fixture
 * that gives it a real folder on disk, and the random pick in one built on EngineTest, since it
 * draws from the engine's shared generator.
 */
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Utilities/GeneralUtilities.h"
#include "engine/core/Random.h"

using TulverminkRemaster::Utilities::GeneralUtilities;

namespace {

namespace fs = std::filesystem;

TEST(GeneralUtilitiesTest, IsValidEmailMatchesTheWholeText) {
    struct Case {
        const char* text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"a.b+c%d@x-y.org", true},
        {"first_last@mail.example.com", true},
        {"A1@b.CO", true},
        {"a@b.c", false},       // top-level part of one letter
        {"a@b", false},         // no top-level part
        {" a@b.co", false},     // leading space
        {"a@b.co ", false},     // trailing space
        {"a b@c.de", false},
        {"@b.co", false},
        {"a@@b.co", false},
        {"a@b.c0m", false},
        {"a@b.co\nx@y.zz", false},
        {"", false},
    };
    // The quotes around the text make a leading or trailing space visible when a row fails.
    for (const Case& c : cases) EXPECT_EQ(GeneralUtilities::IsValidEmail(c.text), c.valid) << '"' << c.text << '"';
}

TEST(GeneralUtilitiesTest, IsValidEmailRefusesLongTextWithoutMatchingIt) {
    // 254 characters is the longest address; one more is refused before the expression runs.
    const std::string domain = "@example.com";
    // The domain has 12 characters, so 242 letters go before it to reach exactly 254.
    const std::string longest = std::string(254 - domain.size(), 'a') + domain;
    EXPECT_TRUE(GeneralUtilities::IsValidEmail(longest));
    EXPECT_FALSE(GeneralUtilities::IsValidEmail("a" + longest));
    // A pasted wall of text ends in a plain false, with no stack overflow.
    EXPECT_FALSE(GeneralUtilities::IsValidEmail(std::string(100000, 'a') + domain));
}

TEST(GeneralUtilitiesTest, QuadraticFormSolverPicksTheRootAndHandlesTheLinearCase) {
    struct Case {
        float a, b, c;
        bool pos;
        float expected;
    };
    // The flag chooses the sign of the square root before the division by 2a, not the larger root:
    // for -1, 0, 9 the plus sign gives 6 / -2 = -3. With a = 0 the answer is -c / b, so 0, 2, -4
    // gives 2 for both flags. No real root, or a and b both zero, gives 0.
    const std::vector<Case> cases = {
        {1, 0, -4, true, 2},    {1, 0, -4, false, -2},  {1, 0, 4, true, 0},     {1, 0, 4, false, 0},
        {2, -3, 1, true, 1},    {2, -3, 1, false, 0.5}, {-1, 0, 9, true, -3},   {-1, 0, 9, false, 3},
        {0, 2, -4, true, 2},    {0, 2, -4, false, 2},   {0, 0, 3, true, 0},     {0, 0, 3, false, 0},
        {1, -2, 1, true, 1},    {1, -2, 1, false, 1},
    };
    for (const Case& c : cases) {
        const float root = GeneralUtilities::QuadraticFormSolver(c.a, c.b, c.c, c.pos);
        EXPECT_FLOAT_EQ(root, c.expected) << c.a << " " << c.b << " " << c.c << " pos=" << c.pos;
        EXPECT_TRUE(std::isfinite(root));
    }
}

TEST(GeneralUtilitiesTest, GetStringUntilFirstShortLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"forest-01-night", "forest"}, {"plain", "plain"}, {"-lead", ""}, {"end-", "end"}, {"", ""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(GeneralUtilities::GetStringUntilFirstShortLine(text), expected) << text;
}

TEST(GeneralUtilitiesTest, GetLastNumbersReadsTheDigitsBeforeTheExtension) {
    // Zero is the answer both for no trailing digits and for a number too large for an int, so a
    // caller can't tell the two apart.
    const std::vector<std::pair<std::string, int>> cases = {
        {"section12.json", 12},
        {"section12", 12},
        {"a1b22", 22},
        {"007.png", 7},
        {"v3.1.txt", 1},            // only the last dot starts the extension
        {"12a.json", 0},            // digits not at the end of the name
        {"map.tar.gz", 0},
        {"noNumber.txt", 0},
        {"", 0},
        {"part_2147483647", 2147483647},
        {"part_2147483648", 0},     // does not fit an int
        {"part_99999999999999999999.bin", 0},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(GeneralUtilities::GetLastNumbers(name), expected) << name;
}

// Each test gets a folder named after itself, so tests in this fixture don't see each other's
// files.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("utilities_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left; a folder that doesn't exist is no
        // error here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call scans the folder.
    void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
    fs::path folder;
};

TEST_F(FolderTest, GetMaxEndedNumberFromFilesTakesTheLargestFileNumber) {
    EXPECT_EQ(GeneralUtilities::GetMaxEndedNumberFromFiles(folder), 0);
    // The numbers are compared as values: 12 beats 7, though map_7 sorts later by name. The digits
    // in map_40a don't end the name, so 40 is not a candidate.
    for (const char* name : {"map_3.json", "map_12.json", "map_7", "readme.txt", "map_40a.json"}) Touch(name);
    fs::create_directories(folder / "backup_99");  // folders are not files
    EXPECT_EQ(GeneralUtilities::GetMaxEndedNumberFromFiles(folder), 12);
    EXPECT_EQ(GeneralUtilities::GetMaxEndedNumberFromFiles(folder / "missing"), 0);
    EXPECT_EQ(GeneralUtilities::GetMaxEndedNumberFromFiles(folder / "map_3.json"), 0);  // a file, not a folder
}

TEST(GeneralUtilitiesTest, UnderScoreIndexAndTheTextAfterIt) {
    // Underscores are counted from 1 but the returned index starts at 0. The two functions take
    // their arguments in opposite order.
    EXPECT_EQ(GeneralUtilities::GetUnderScoreIndex("a_bc_d", 1), 1);
    EXPECT_EQ(GeneralUtilities::GetUnderScoreIndex("a_bc_d", 2), 4);
    EXPECT_EQ(GeneralUtilities::GetStringAfterUnderScore(1, "a_bc_d"), "bc_d");
    EXPECT_EQ(GeneralUtilities::GetStringAfterUnderScore(2, "a_bc_d"), "d");
    EXPECT_EQ(GeneralUtilities::GetStringAfterUnderScore(1, "tail_"), "");

    struct Missing {
        std::string text;
        int n;
        std::string message;
    };
    const std::vector<Missing> missing = {
        {"a_bc_d", 3, "There is no 3 underscore in a_bc_d"},
        {"plain", 1, "There is no 1 underscore in plain"},
        {"a_b", 0, "There is no 0 underscore in a_b"},
        {"a_b", -1, "There is no -1 underscore in a_b"},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.message);
        // EXPECT_THROW would check only the type; catching by hand lets the message be compared
        // too.
        try {
            GeneralUtilities::GetUnderScoreIndex(m.text, m.n);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), m.message);
        }
        EXPECT_THROW(GeneralUtilities::GetStringAfterUnderScore(m.n, m.text), std::runtime_error);
    }
}

TEST(GeneralUtilitiesTest, GetLayerIndexCountsBitsUpToTheHighestSetBit) {
    // The result is the highest set bit's position counted from 1: 9 is binary 1001, so 4.
    // Negative masks give 0 although their top bit is set.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {8, 4}, {9, 4}, {1 << 30, 31}, {INT_MAX, 31}, {-1, 0}, {INT_MIN, 0}};
    for (const auto& [mask, expected] : cases) EXPECT_EQ(GeneralUtilities::GetLayerIndex(mask), expected) << mask;
}

enum class Weather { Sun, Rain, Snow };
// Must stay equal to the number of enumerators and in the enum's own namespace, where
// argument-dependent lookup can find it from a template.
constexpr int EnumValueCount(Weather) { return 3; }

class RandomEnumTest : public TestSupport::EngineTest {};

TEST_F(RandomEnumTest, RandomEnumValueUsesOneDrawOverTheDeclaredValues) {
    Engine::Random::ScriptInts({2, 0, 1});
    EXPECT_EQ(GeneralUtilities::RandomEnumValue<Weather>(), Weather::Snow);
    EXPECT_EQ(GeneralUtilities::RandomEnumValue<Weather>(), Weather::Sun);
    // One draw per call: the third scripted value is still there.
    EXPECT_EQ(Engine::Random::Range(0, 100), 1);

    // The fixed seed makes the counts below the same on every run.
    Engine::Random::InitState(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        const auto v = static_cast<int>(GeneralUtilities::RandomEnumValue<Weather>());
        // These two must be ASSERT, since a value outside 0 to 2 would index past the array.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<std::size_t>(v)];
    }
    // An even spread is 3000 / 3 = 1000 per value; the bounds allow 150 either way, over five
    // standard deviations of about 26.
    for (int c : counts) {
        EXPECT_GT(c, 850);
        EXPECT_LT(c, 1150);
    }
}

}  // namespace
