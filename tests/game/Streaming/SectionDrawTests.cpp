/*
 * Checks which power-ups and gem rows streaming keeps in the sections it lays, and in which order
 * it uses random numbers. DrawReplay repeats the draws on a generator of its own with the same
 * seed and collects the expected sections; Observed reads the real ones from the controller, and
 * the two lists must match. One draw too many, too few or out of place shifts everything after it,
 * so a change to the drawing order in streaming has to be made in DrawReplay as well. A second
 * group scripts the numbers to test the chance limits.
 */
#include <string>
#include <vector>

#include "InGameLevelGeneration/PowerUp.h"
#include "StreamingFixture.h"
#include "engine/core/Random.h"

using namespace StreamingTests;

namespace {

// Power-ups at z 1 and 3, a block at z 2; gem rows first and third, a coin row between.
const char* kTwoOfEach = R"("_obstacles": [
    {"TemplateReference": "templates/Power.json", "LocalPosition": [-2.5, 0, 1]},
    {"TemplateReference": "templates/Block.json", "LocalPosition": [0, 0, 2]},
    {"TemplateReference": "templates/Power.json", "LocalPosition": [2.5, 0, 3]}],
  "_moneys": [
    {"TemplateReference": "templates/Gem.json", "LocalPosition": [-2.5, 0, 4], "LineerAmount": 2},
    {"TemplateReference": "templates/Coin.json", "LocalPosition": [0, 0, 4], "LineerAmount": 2},
    {"TemplateReference": "templates/Gem.json", "LocalPosition": [2.5, 0, 4], "LineerAmount": 1}])";

// The indices count every entry in the section's lists, kept or not. In the text above the block
// sits at 1 between two power-ups, so their indices are {0, 2}.
struct SectionShape {
    int cells;
    std::vector<std::size_t> powerUps;  // indices into ObstacleManagers
    std::vector<std::size_t> gems;      // indices into MoneyManagers
};

// What a laid section kept, as indices into its manager lists.
struct Kept {
    std::string name;
    std::vector<std::size_t> powerUps;
    std::vector<std::size_t> gems;
    bool operator==(const Kept&) const = default;
};
// GoogleTest prints mismatching lists through this operator, so a failure shows section names and
// indices instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Kept& k) {
    os << k.name << " power-ups {";
    for (std::size_t i : k.powerUps) os << i << " ";
    os << "} gems {";
    for (std::size_t i : k.gems) os << i << " ";
    return os << "}";
}

// Replays the draws in the order streaming makes them, with a generator of the same seed: for each
// random section the pick, then r1 and r2, then the kept power-up, then the kept gem row. Tutorial
// and start sections draw r1 and r2 too; a tutorial section keeps all its power-ups.
class DrawReplay {
public:
    explicit DrawReplay(std::uint64_t seed) : _replay(seed) {}

    // Both numbers are drawn first, even if a list is empty or allPowerUps makes r1 irrelevant. A
    // pick is drawn only when the chance wins and there is something to choose from. With r1 = 0.3
    // and r2 = 0.8, three numbers are used: r1, r2 and the power-up's pick.
    void Lay(const std::string& name, const SectionShape& shape, bool allPowerUps) {
        const float r1 = _replay.Value();
        const float r2 = _replay.Value();
        Kept k{name, {}, {}};
        if (allPowerUps)
            k.powerUps = shape.powerUps;
        else if (0.5f > r1 && !shape.powerUps.empty())
            k.powerUps.push_back(shape.powerUps[Pick(shape.powerUps.size())]);
        if (0.5f > r2 && !shape.gems.empty()) k.gems.push_back(shape.gems[Pick(shape.gems.size())]);
        expected.push_back(k);
    }
    // Random Wide (3 cells) and Narrow (2 cells) sections up to 14 live cells; returns the new live length.
    int TopUp(int live) {
        const SectionShape twoOfEach{3, {0, 2}, {0, 2}};
        const SectionShape one{2, {0}, {0}};
        // Only sections that still fit take part. At 12 live cells just Narrow is left, and its
        // pick still uses up a draw; at 13 nothing fits, so the loop can end one short of 14.
        while (live < 14) {
            std::vector<std::pair<std::string, int>> candidates;
            // The candidates must stand in the same order as the section list set up below, or the
            // same drawn index would name another section.
            if (3 <= 14 - live) candidates.push_back({"sections/gen/Wide.json", 3});
            if (2 <= 14 - live) candidates.push_back({"sections/gen/Narrow.json", 2});
            if (candidates.empty()) break;
            const auto& pick = candidates[Pick(candidates.size())];
            Lay(pick.first, pick.second == 3 ? twoOfEach : one, false);
            live += pick.second;
        }
        return live;
    }
    // The environment's picks from its one-section list.
    void EnvironmentPicks(int count) {
        // The only possible result is index 0, so it is thrown away; the call matters because it
        // moves the generator on.
        for (int i = 0; i < count; ++i) (void)_replay.Range(0, 1);
    }

    std::vector<Kept> expected;

private:
    // The upper bound is exclusive, so the result is a valid index; count must not be 0.
    std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(_replay.Range(0, static_cast<int>(count))); }
    Engine::RandomGenerator _replay;
};

class SectionDrawTest : public StreamingTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StreamingTest::SetUp();
        // DrawReplay has these values written into it: 0.5 as both chances in Lay and 14 as the
        // target length in TopUp. Change them together.
        TrackSettings s;
        s.chanceOfPowerUp = 0.5f;
        s.chanceOfGem = 0.5f;
        s.targetIndex = 14;
        s.waitForDrop = 14;
        ApplySettings(WithStart(s, 1));
        tutorial.completed = false;
        lists.SetTutorialObstacleSectionDatas(std::vector<const IGL::ObstacleSectionData*>{
            &ObstaclesText("sections/gen/Lesson.json", std::string("{\"_gridAmount\": 2, ") + kTwoOfEach + "}")});
        lists.SetObstacleSectionDatas(
            {&ObstaclesText("sections/gen/Wide.json", std::string("{\"_gridAmount\": 3, ") + kTwoOfEach + "}"),
             &ObstaclesText("sections/gen/Narrow.json", R"({"_gridAmount": 2,
            "_obstacles": [{"TemplateReference": "templates/Power.json", "LocalPosition": [0, 0, 1]}],
            "_moneys": [{"TemplateReference": "templates/Gem.json", "LocalPosition": [0, 0, 2], "LineerAmount": 1}]})")});
    }

    std::vector<Kept> Observed() const {
        std::vector<Kept> kept;
        for (const auto& r : controller->ObstacleSectionSpawners()) {
            const auto& spawner = *r.ObstacleSectionSpawner;
            Kept k{spawner.SectionData()->SourcePath(), {}, {}};
            for (std::size_t i = 0; i < spawner.ObstacleManagers().size(); ++i)
                if (dynamic_cast<const IGL::PowerUp*>(spawner.ObstacleManagers()[i]->Obstacle()))
                    k.powerUps.push_back(i);
            for (std::size_t i = 0; i < spawner.MoneyManagers().size(); ++i) {
                const auto& row = *spawner.MoneyManagers()[i];
                const auto& coins = row.LevelGenMoneys();
                // A row's kind is read from its first spawned object. Coin rows are left out,
                // since the gem chance does not apply to them.
                const bool gemRow = !coins.empty() && coins.front().SpawnedObject() &&
                                    coins.front().SpawnedObject()->MoneyType() == TulverminkRemaster::BuyType::Gem;
                if (gemRow && !row.IsObjectsDestroyed()) k.gems.push_back(i);
            }
            kept.push_back(k);
        }
        return kept;
    }
};

TEST_P(SectionDrawTest, TheStartBuildDrawsInTheOrderOfTheRules) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam());
    DrawReplay replay(seed);
    replay.Lay("sections/gen/Lesson.json", SectionShape{2, {0, 2}, {0, 2}}, true);
    replay.Lay("sections/gen/Start1.json", SectionShape{1, {}, {}}, false);
    // The lesson's 2 cells and the start section's 1 cell make the 3 live cells to begin with.
    replay.TopUp(3);

    // The global generator is seeded directly before Start, so no other draw can slip in between.
    Engine::Random::InitState(seed);
    Start();
    EXPECT_EQ(Observed(), replay.expected);
    EXPECT_TRUE(controller->TutorialSectionsLaid());
}

TEST_P(SectionDrawTest, ATimeSlicedStepDrawsTheSameWay) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam());
    DrawReplay replay(seed);
    replay.Lay("sections/gen/Lesson.json", SectionShape{2, {0, 2}, {0, 2}}, true);
    replay.Lay("sections/gen/Start1.json", SectionShape{1, {}, {}}, false);
    const int live = replay.TopUp(3);

    Engine::Random::InitState(seed);
    Start();
    // Start also draws for the environment after the sections. How many times is known only from
    // the controller afterwards, so these draws are replayed here, before the refill.
    replay.EnvironmentPicks(controller->CurrentEnvironmentIndex());
    // The lesson (cells 0-1) and the start section (cell 2) go; the refill is spread over frames.
    StepInto(4);
    ASSERT_TRUE(controller->IsProgressing());
    // The frame limit keeps a refill that does not finish from hanging the run; the check after it
    // reports that case.
    for (int frames = 0; controller->IsProgressing() && frames < 500; ++frames) Step();
    ASSERT_FALSE(controller->IsProgressing());
    replay.expected.erase(replay.expected.begin(), replay.expected.begin() + 2);
    // Three cells were dropped, so a track of 14 is refilled from 11 and one of 13 from 10. The
    // sections that stayed keep their entries in expected.
    replay.TopUp(live - 3);
    EXPECT_EQ(Observed(), replay.expected);
}

// The upper end is exclusive, so the seeds are 1 to 16.
INSTANTIATE_TEST_SUITE_P(Seeds, SectionDrawTest, ::testing::Range(1, 17));

using SectionChanceTest = StreamingTest;

// The comparison is chance > draw. Equal values lose, so a chance of 1 still fails on a draw of
// exactly 1, and a chance of 0 cannot win.
TEST_F(SectionChanceTest, APowerUpOrGemRowIsKeptOnlyWhenTheChanceBeatsTheDrawStrictly) {
    struct Case {
        float chance;
        float draw;
        bool kept;
    };
    const std::vector<Case> cases = {{0.5f, 0.5f, false}, {0.5f, 0.49f, true}, {1, 1, false},
                                     {1, 0.999f, true},   {0, 0, false},       {0.2f, 0.7f, false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SetUp();
        TrackSettings s;
        s.chanceOfPowerUp = c.chance;
        s.chanceOfGem = c.chance;
        s.targetIndex = 4;
        s.waitForDrop = 4;
        ApplySettings(s);
        lists.SetObstacleSectionDatas({&ObstaclesText("sections/gen/One.json", R"({"_gridAmount": 2,
            "_obstacles": [{"TemplateReference": "templates/Power.json", "LocalPosition": [0, 0, 1]}],
            "_moneys": [{"TemplateReference": "templates/Gem.json", "LocalPosition": [0, 0, 2], "LineerAmount": 1}]})")});
        // The start section's two draws, then the random section's.
        Engine::Random::ScriptFloats({0.9f, 0.9f, c.draw, c.draw});
        Start();
        ASSERT_EQ(controller->ObstacleSectionSpawners().size(), 2u);
        const auto& spawner = *controller->ObstacleSectionSpawners()[1].ObstacleSectionSpawner;
        EXPECT_EQ(spawner.ObstacleManagers()[0]->Obstacle() != nullptr, c.kept)
            << "chance " << c.chance << " draw " << c.draw;
        EXPECT_EQ(!spawner.MoneyManagers()[0]->IsObjectsDestroyed(), c.kept)
            << "chance " << c.chance << " draw " << c.draw;
        // A power-up that is not kept goes back to its pool, which then holds one more parked
        // object than when it is kept.
        EXPECT_EQ(Parked<IGL::Obstacle>("Power"), c.kept ? 1u : 2u);
        TearDown();
    }
    // The last case tore the fixture down, and GoogleTest will do so again after the body, so it
    // is set up once more.
    SetUp();
}

// With both chances at 0, whatever survives does so by the tutorial rule. Both power-ups stay,
// while the gem rows at 0 and 2 go; the coin row at 1 is untouched by the gem chance.
TEST_F(SectionChanceTest, ATutorialSectionKeepsAllItsPowerUpsButItsGemRowsFollowTheChance) {
    TrackSettings s;
    s.chanceOfPowerUp = 0;
    s.chanceOfGem = 0;
    ApplySettings(s);
    tutorial.completed = false;
    lists.SetTutorialObstacleSectionDatas(std::vector<const IGL::ObstacleSectionData*>{
        &ObstaclesText("sections/gen/Lesson.json", std::string("{\"_gridAmount\": 2, ") + kTwoOfEach + "}")});
    Start();
    const auto& lesson = *controller->ObstacleSectionSpawners()[0].ObstacleSectionSpawner;
    EXPECT_EQ(lesson.PowerUps().size(), 2u);
    EXPECT_TRUE(lesson.MoneyManagers()[0]->IsObjectsDestroyed());
    EXPECT_FALSE(lesson.MoneyManagers()[1]->IsObjectsDestroyed()) << "a coin row is no gem row";
    EXPECT_TRUE(lesson.MoneyManagers()[2]->IsObjectsDestroyed());
    // The kept rows spin.
    EXPECT_TRUE(lesson.MoneyManagers()[1]->SpawnedObjects()[0]->IsRotating());
}

}  // namespace
