// The shipped sections of the default map and the tutorial, read through the section loader: what
// the map must offer, the streaming settings it is laid out for, and the layout rules that keep
// every element where a copy laid by another section can never meet it.
#include <cmath>
#include <set>

#include "BuyType.h"
#include "Gameplay/Tutorial/WaitForInputTutorialObject.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "TrackDataFixture.h"

namespace TrackDataTests {
namespace {

using TulverminkRemaster::BuyType;
using TulverminkRemaster::Gameplay::Tutorial::WaitForInputTutorialObject;
using TulverminkRemaster::Gameplay::Tutorial::WantedInput;
using TulverminkRemaster::InGameLevelGeneration::EnvironmentItem;
using TulverminkRemaster::InGameLevelGeneration::Money;
using TulverminkRemaster::InGameLevelGeneration::Obstacle;
using TulverminkRemaster::InGameLevelGeneration::ObstacleType;
using TulverminkRemaster::InGameLevelGeneration::PowerUp;

const std::string ObstacleFolder = std::string("sections/") + MapName + "/obstacles";
const std::string EnvironmentFolder = std::string("sections/") + MapName + "/environment";
const std::string TutorialFolder = "sections/tutorial";

bool IsZero(Engine::Vector3 v) { return v.sqrMagnitude() < 1e-10f; }

using SectionTest = TrackDataTest;

TEST_F(SectionTest, TheMapFoldersLoadEveryFileAndOfferWhatARunNeeds) {
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, Engine::LogLevel::Warning) << entry.text;
    ASSERT_EQ(Obstacles().size(), JsonFiles(ObstacleFolder, false).size());
    ASSERT_EQ(Environment().size(), JsonFiles(EnvironmentFolder, false).size());
    ASSERT_EQ(Tutorial().size(), JsonFiles(TutorialFolder, false).size());

    EXPECT_GE(Obstacles().size(), 8u);
    int gateways = 0, powerUps = 0, gemRows = 0;
    for (const ObstacleSectionData* s : Obstacles()) {
        if (s->IsGatewaySection()) ++gateways;
        for (const auto& r : s->Obstacles())
            if (r.TemplateReference->Prototype<PowerUp>()) ++powerUps;
        for (const auto& r : s->Moneys())
            if (r.TemplateReference->Prototype<Money>()->MoneyType() == BuyType::Gem) ++gemRows;
    }
    EXPECT_GE(gateways, 1);
    EXPECT_GE(powerUps, 1);
    EXPECT_GE(gemRows, 1);

    ASSERT_GE(Environment().size(), 3u);
    int shortest = Environment().front()->GridAmount();
    for (const EnvironmentSectionData* s : Environment()) {
        EXPECT_NE(s->Road(), nullptr) << s->SourcePath();
        EXPECT_TRUE(s->ShouldRoadObjectSpawn()) << s->SourcePath();
        shortest = std::min(shortest, s->GridAmount());
    }
    // Whatever gap the obstacle layer leaves, a 1-cell section lets the environment close it.
    EXPECT_EQ(shortest, 1);
}

// A baked drop is permanent for the copy that made it, and copies are shared by every section of
// the map; with nothing baked no section can leave another one's copy without meshes.
TEST_F(SectionTest, NothingIsBakedIntoSectionVisuals) {
    for (const ObstacleSectionData* s : AllObstacleSections()) {
        EXPECT_EQ(s->BakedSectionVisualsTemplate(), nullptr) << s->SourcePath();
        for (const auto* list : {&s->Obstacles(), &s->TutorialObstacles()})
            for (const auto& r : *list) EXPECT_FALSE(r.VisualsCombined) << s->SourcePath() << " record " << r.ID;
    }
    for (const EnvironmentSectionData* s : Environment()) {
        EXPECT_EQ(s->BakedSectionVisualsTemplate(), nullptr) << s->SourcePath();
        EXPECT_FALSE(s->RoadVisualsCombined()) << s->SourcePath();
        for (const auto& r : s->EnvironmentItems()) EXPECT_FALSE(r.VisualsCombined) << s->SourcePath() << " record " << r.ID;
        for (const auto& r : s->InfiniteItems()) EXPECT_FALSE(r.VisualsCombined) << s->SourcePath() << " record " << r.ID;
    }
}

TEST_F(SectionTest, StreamingSettingsFitTheMap) {
    const auto& settings = Settings();
    int longest = 0;
    for (const ObstacleSectionData* s : Obstacles()) longest = std::max(longest, s->GridAmount());
    for (const EnvironmentSectionData* s : Environment()) longest = std::max(longest, s->GridAmount());
    int tutorialCells = 0;
    for (const ObstacleSectionData* s : Tutorial()) tutorialCells += s->GridAmount();
    ASSERT_NE(settings.EmptyObstacleStart(), nullptr);

    EXPECT_GT(settings.TargetIndex(), settings.WaitForDrop());
    // At a refill the frontier is still at least this far ahead, so the force flags stay off while
    // the track is long enough.
    EXPECT_LE(settings.MinForceToSpawn(), settings.WaitForDrop() - longest - 2);
    EXPECT_LE(settings.MinForceToSpawnEnvironment(), settings.WaitForDrop() - longest - 2);
    // The start build then still lays random sections and the road behind the tutorial.
    EXPECT_LE(tutorialCells + settings.EmptyObstacleStart()->GridAmount(), settings.WaitForDrop());
}

// The empty start is laid before any pool is asked for it, and only at the start.
TEST_F(SectionTest, TheEmptyStartHoldsNoElementAndIsNeverDrawnAtRandom) {
    const ObstacleSectionData* empty = Settings().EmptyObstacleStart();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GridAmount(), 2);
    EXPECT_TRUE(empty->Obstacles().empty());
    EXPECT_TRUE(empty->TutorialObstacles().empty());
    EXPECT_TRUE(empty->Moneys().empty());
    EXPECT_EQ(empty->BakedSectionVisualsTemplate(), nullptr);
    for (const ObstacleSectionData* s : Obstacles()) EXPECT_NE(s, empty) << s->SourcePath();
    for (const ObstacleSectionData* s : Tutorial()) EXPECT_NE(s, empty) << s->SourcePath();
}

// The fly power's coin trail takes the first coin template of a type that got a pool.
TEST_F(SectionTest, TheMapUsesOneMoneyTemplatePerType) {
    std::map<BuyType, std::set<const Engine::Template*>> byType;
    for (const ObstacleSectionData* s : AllObstacleSections())
        for (const auto& r : s->Moneys()) byType[r.TemplateReference->Prototype<Money>()->MoneyType()].insert(r.TemplateReference);
    EXPECT_EQ(byType[BuyType::Coin].size(), 1u);
    EXPECT_EQ(byType[BuyType::Gem].size(), 1u);
}

// A copy keeps the last scale a record gave it, so a template scaled by one record would come out
// scaled in a section that means to keep the template's scale.
TEST_F(SectionTest, EachSceneryTemplateIsScaledByAllItsRecordsOrByNone) {
    std::map<const Engine::Template*, std::set<bool>> scaled;
    for (const EnvironmentSectionData* s : Environment())
        for (const auto& r : s->EnvironmentItems()) scaled[r.TemplateReference].insert(!IsZero(r.LocalScale));
    ASSERT_FALSE(scaled.empty());
    for (const auto& [tmpl, kinds] : scaled) EXPECT_EQ(kinds.size(), 1u) << tmpl->Path();
}

TEST_F(SectionTest, TheTutorialIsTwelveCellsOfStepsEndingWithTheInputEnablingPowerStep) {
    ASSERT_FALSE(Tutorial().empty());
    int cells = 0;
    std::vector<const WaitForInputTutorialObject*> steps;
    for (const ObstacleSectionData* s : Tutorial()) {
        cells += s->GridAmount();
        EXPECT_TRUE(s->Moneys().empty()) << s->SourcePath();
        for (const auto& r : s->Obstacles()) {
            EXPECT_EQ(r.Type, ObstacleType::Obstacle) << s->SourcePath() << " record " << r.ID;
            EXPECT_EQ(r.TemplateReference->Prototype<WaitForInputTutorialObject>(), nullptr) << s->SourcePath();
        }
        ASSERT_EQ(s->TutorialObstacles().size(), 1u) << s->SourcePath() << ": one step per section";
        const auto& r = s->TutorialObstacles().front();
        EXPECT_EQ(r.Type, ObstacleType::Tutorial) << s->SourcePath();
        EXPECT_EQ(r.TemplateReference->Prototype<Obstacle>()->Type, ObstacleType::Tutorial) << s->SourcePath();
        const auto* step = r.TemplateReference->Prototype<WaitForInputTutorialObject>();
        ASSERT_NE(step, nullptr) << s->SourcePath();
        EXPECT_NE(Engine::TemplateRegistry::Load(step->TutorialObject().path), nullptr)
            << s->SourcePath() << ": hint " << step->TutorialObject().path;
        steps.push_back(step);
    }
    EXPECT_EQ(cells, 12);
    const std::vector<WantedInput> order = {WantedInput::WantGoLeft, WantedInput::WantGoRight, WantedInput::WantJump,
                                            WantedInput::WantCrouch, WantedInput::WantToUsePowerUp};
    ASSERT_EQ(steps.size(), order.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]->GetWantedInput(), order[i]) << "step " << i;
        // Input stays paused between steps and comes back with the last one, for good.
        EXPECT_EQ(steps[i]->EnableInputAfterTutorial(), i + 1 == steps.size()) << "step " << i;
    }
}

}  // namespace
}  // namespace TrackDataTests
