/*
 * Checks the arithmetic that places things on the track: the character's speed at a given z, the
 * grid and lane positions, snapping, and the length of a section. The functions take their numbers
 * from settings held as shared instances, so each test loads the settings it needs before it calls
 * them. Bad settings are part of the cases and must give usable values.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Gameplay/Character/CharacterSettings.h"
#include "General/LevelUtility.h"
#include "General/SectionData.h"
#include "GlobalData.h"
#include "GlobalStaticData.h"
#include "engine/data/SettingsLoader.h"

using namespace TulverminkRemaster;
using Engine::Vector3;
using General::LevelUtility;
using Gameplay::Character::CharacterSettings;
using TestSupport::EngineTest;

namespace {

using LevelUtilityTest = EngineTest;

TEST_F(LevelUtilityTest, VelocityFollowsTheRampAndIsConstantWithoutOne) {
    // From 2 to 4 in 100 s the acceleration is (4 - 2) / 100 = 0.02 and the distance (2 + 4) / 2 *
    // 100 = 300. At z 150, v² = 4 + 2 * 0.02 * 150 = 10, hence the root of 10 below. With the
    // minimum raised to 1.5 the speeds are 3 and 4 and the ramp is 350 long, so 350.5 lies just
    // past it.
    struct Case {
        const char* name;
        const char* globalData;
        float z;
        float expected;
        float tolerance;  // 0: exactly
    };
    // Move speed 2 with the defaults: vMin 2, vMax 4, ramp over 100 s, covered by z = 300.
    const std::vector<Case> cases = {
        {"start", "{}", 0, 2, 0},
        {"halfway in distance: v² = vMin² + 2az", "{}", 150, std::sqrt(10.0f), 1e-4f},
        {"end of the ramp", "{}", 300, 4, 1e-3f},
        {"beyond the ramp", "{}", 300.5f, 4, 0},
        // No ramp: the run's multiplier stays at its minimum, and so does the arcs' speed.
        {"no duration, start", R"({"_gameSpeedTransitionDuration": 0})", 0, 2, 0},
        {"no duration, behind the start", R"({"_gameSpeedTransitionDuration": 0})", -5, 2, 0},
        {"no duration, ahead", R"({"_gameSpeedTransitionDuration": 0})", 100, 2, 0},
        {"negative duration", R"({"_gameSpeedTransitionDuration": -10})", 50, 2, 0},
        // The ramp starts at its minimum multiplier, as the run's does: vMin 3, vMax 4.
        {"raised minimum, start", R"({"_gameSpeedMin": 1.5})", 0, 3, 0},
        {"raised minimum, beyond the ramp", R"({"_gameSpeedMin": 1.5})", 350.5f, 4, 0},
        {"no speed-up, start", R"({"_gameSpeedMax": 1})", 0, 2, 0},
        {"no speed-up, ahead", R"({"_gameSpeedMax": 1})", 50, 2, 0},
    };
    ASSERT_TRUE(CharacterSettings::LoadAndInitialize("{}", "character"));
    for (const Case& c : cases) {
        ASSERT_TRUE(GlobalData::LoadAndInitialize(c.globalData, "global")) << c.name;
        const float v = LevelUtility::CalculateCharacterVelocityOnPos(c.z);
        // With a duration of 0, speed change over time would divide by zero, so infinity and NaN
        // are ruled out explicitly.
        EXPECT_TRUE(std::isfinite(v)) << c.name;
        if (c.tolerance == 0)
            EXPECT_EQ(v, c.expected) << c.name;
        else
            EXPECT_NEAR(v, c.expected, c.tolerance) << c.name;
    }
}

TEST_F(LevelUtilityTest, TheShippedCharacterSpeedIsTen) {
    ASSERT_TRUE(CharacterSettings::LoadAndInitialize());
    ASSERT_TRUE(GlobalData::LoadAndInitialize());
    EXPECT_EQ(CharacterSettings::Instance()->MoveSpeed(), 10.0f);
    EXPECT_EQ(LevelUtility::CalculateCharacterVelocityOnPos(0), 10.0f);
    // Going from 10 to 20 in 100 s covers (10 + 20) / 2 * 100 = 1500, so 1500.5 is just past such
    // a ramp.
    EXPECT_EQ(LevelUtility::CalculateCharacterVelocityOnPos(1500.5f), 20.0f);
}

// A spacing of zero or less reads as 5 for every reader: the grid index and the section origins
// agree, so sections are not all laid at z 0.
TEST_F(LevelUtilityTest, ABadGridSpacingReadsAsFiveForSectionOriginsAndTheGridIndexAlike) {
    for (const char* spacing : {"0", "-2.5"}) {
        SCOPED_TRACE(spacing);
        log.Clear();
        ASSERT_TRUE(GlobalStaticData::LoadAndInitialize(std::string(R"({"_gridSpacing": )") + spacing + "}", "grid"));
        EXPECT_EQ(LevelUtility::GridSpace(), 5.0f);
        EXPECT_EQ(LevelUtility::CalculateGridOffset(3), Vector3(0, 0, 15));
        EXPECT_EQ(LevelUtility::GetGridCenterBack(1, 2), Vector3(2.5f, 0, 10));
        // The round trip closes only if both sides use the same spacing: index 3 lies at z 15, and
        // 15 / 5 is 3 again.
        EXPECT_EQ(GlobalStaticData::Instance()->GetGridIndex(LevelUtility::CalculateGridOffset(3).z), 3);
        EXPECT_EQ(log.Count("GlobalStaticData: _gridSpacing must be greater than 0; using 5"), 1);
        // The spacing is read several times after one load, yet the log holds a single message:
        // the warning is not repeated for each read.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST_F(LevelUtilityTest, GridAndLaneHelpers) {
    ASSERT_TRUE(GlobalStaticData::LoadAndInitialize());  // cells of 5, lanes 2.5 apart, 10 snaps per cell
    EXPECT_EQ(LevelUtility::CalculateGridOffset(3), Vector3(0, 0, 15));
    EXPECT_EQ(LevelUtility::CalculateGridOffset(-1), Vector3(0, 0, -5));
    EXPECT_EQ(LevelUtility::GetGridCenterBack(-1, 2), Vector3(-2.5f, 0, 10));
    // The lane sets x (1 * 2.5), y is kept, and z is held between 0 and two cells of 5: 12 becomes
    // 10, -4 becomes 0 and 6 stays.
    EXPECT_EQ(LevelUtility::LaneProjection(1, {7, 1.5f, 12}, 2), Vector3(2.5f, 1.5f, 10));
    EXPECT_EQ(LevelUtility::LaneProjection(0, {-3, 0, -4}, 2), Vector3(0, 0, 0));
    EXPECT_EQ(LevelUtility::LaneProjection(0, {0, 0, 6}, 2), Vector3(0, 0, 6));

    struct Snap {
        float z;
        float expected;
    };
    // Ten snaps in a cell of 5 make steps of 0.5, and a tie goes to the even step. 0.25 is 0.5
    // steps and falls to 0; 0.75 is 1.5 steps and rises to 2, giving 1; 1.3 is 2.6 steps, giving
    // 1.5. x and y pass through unchanged.
    for (const Snap& s : std::vector<Snap>{{0.2f, 0}, {0.25f, 0}, {0.75f, 1}, {1.3f, 1.5f}, {-0.75f, -1}}) {
        EXPECT_EQ(LevelUtility::CalculateSnapPositionToLaneUnits({1, 2, s.z}), Vector3(1, 2, s.expected)) << s.z;
    }
}

TEST_F(LevelUtilityTest, GridAmountIsNeverBelowOne) {
    struct Case {
        const char* text;
        int expected;
    };
    // The lower bound holds on both ways in: values read from JSON here, and SetGridAmount below.
    // A member left out also gives 1.
    for (const Case& c : std::vector<Case>{{"{}", 1}, {R"({"_gridAmount": 0})", 1}, {R"({"_gridAmount": -4})", 1},
                                           {R"({"_gridAmount": 1})", 1}, {R"({"_gridAmount": 6})", 6}}) {
        auto loaded = Engine::SettingsLoader::LoadText<General::SectionData>(c.text, "section");
        ASSERT_TRUE(loaded) << c.text;
        EXPECT_EQ(loaded.asset->GridAmount(), c.expected) << c.text;
    }
    struct Write {
        int value;
        int expected;
    };
    General::SectionData data;
    for (const Write& w : std::vector<Write>{{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {9, 9}}) {
        data.SetGridAmount(w.value);
        EXPECT_EQ(data.GridAmount(), w.expected) << w.value;
    }
}

}  // namespace
