// Every shipped section laid out by the game's own section spawners, from pools built the way a run
// builds them: at the start of the speed ramp and beyond its end, where the coin arcs are shortest
// and longest.
#include <cmath>
#include <limits>

#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "TrackDataFixture.h"
#include "engine/physics/Collider.h"

namespace TrackDataTests {
namespace {

using TulverminkRemaster::General::LevelUtility;
using TulverminkRemaster::InGameLevelGeneration::EnvironmentSectionSpawner;
using TulverminkRemaster::InGameLevelGeneration::MoneyManager;
using TulverminkRemaster::InGameLevelGeneration::Obstacle;
using TulverminkRemaster::InGameLevelGeneration::ObstacleSectionSpawner;

// Far below the rounding of world positions a few thousand units out.
constexpr float Tolerance = 1e-3f;

// The solid colliders of a placed obstacle; triggers (pick-ups, tutorial steps) never block.
std::vector<Engine::Bounds> SolidBounds(const Obstacle& obstacle) {
    std::vector<Engine::Bounds> solid;
    for (const Engine::Collider* c : obstacle.gameObject()->GetComponentsInChildren<Engine::Collider>())
        if (!c->isTrigger()) solid.push_back(c->bounds());
    return solid;
}

std::vector<Engine::Bounds> AllBounds(const Obstacle& obstacle) {
    std::vector<Engine::Bounds> all;
    for (const Engine::Collider* c : obstacle.gameObject()->GetComponentsInChildren<Engine::Collider>())
        all.push_back(c->bounds());
    return all;
}

// Height of the jump above its take-off, s units on from it, as the coin row lays its arc.
float ArcHeight(const MoneyManager& row, float s) {
    const float t = std::clamp(s, 0.0f, row.ArcLength()) / row.GameSpeed();
    return row.JumpSpeed() * t - row.Gravity() * t * t / 2;
}

class SectionLayoutTest : public TrackDataTest {
protected:
    void SetUp() override {
        TrackDataTest::SetUp();
        CreatePools();
    }

    // Lays `section` at `gridOffset` at once, hands it to `check` and takes it down again.
    template <class Check>
    void Lay(const ObstacleSectionData& section, int gridOffset, Check check) {
        ObstacleSectionSpawner spawner(&section, gridOffset);
        spawner.InstantiateSection();
        check(spawner);
        spawner.DestroySection();
    }
    template <class Check>
    void Lay(const EnvironmentSectionData& section, int gridOffset, Check check) {
        EnvironmentSectionSpawner spawner(&section, gridOffset);
        spawner.InstantiateSection();
        check(spawner);
        spawner.DestroySection();
    }

    std::vector<int> RampEnds() const { return {0, FullSpeedGridOffset()}; }
};

// A copy that reached into a neighbouring cell could meet an element of the section laid there.
TEST_F(SectionLayoutTest, EveryElementStaysInsideItsSection) {
    for (const int offset : RampEnds()) {
        const float origin = LevelUtility::CalculateGridOffset(offset).z;
        auto inside = [&](float z, const TulverminkRemaster::General::SectionData& s, const std::string& what) {
            EXPECT_GE(z - origin, -Tolerance) << s.SourcePath() << ": " << what << " at offset " << offset;
            EXPECT_LT(z - origin, SectionLength(s) - Tolerance) << s.SourcePath() << ": " << what << " at offset " << offset;
        };
        for (const ObstacleSectionData* s : AllObstacleSections()) {
            Lay(*s, offset, [&](ObstacleSectionSpawner& spawner) {
                for (const auto& manager : spawner.ObstacleManagers()) {
                    const Obstacle* o = manager->Obstacle();
                    ASSERT_NE(o, nullptr) << s->SourcePath();
                    inside(o->transform()->position().z, *s, o->gameObject()->name());
                    for (const Engine::Bounds& b : AllBounds(*o)) {
                        EXPECT_GE(b.min().z - origin, -Tolerance) << s->SourcePath() << ": " << o->gameObject()->name();
                        EXPECT_LE(b.max().z - origin, SectionLength(*s) + Tolerance)
                            << s->SourcePath() << ": " << o->gameObject()->name();
                    }
                }
                for (const auto& row : spawner.MoneyManagers())
                    for (const auto& coin : row->SpawnedObjects())
                        inside(coin->transform()->position().z, *s, "coin of record " + std::to_string(row->Data().ID));
            });
        }
        for (const EnvironmentSectionData* s : Environment()) {
            Lay(*s, offset, [&](EnvironmentSectionSpawner& spawner) {
                for (const auto& manager : spawner.EnvironmentManagers())
                    inside(manager->EnvironmentItem()->transform()->position().z, *s, manager->EnvironmentItem()->gameObject()->name());
                for (const auto* list : {&spawner.InfiniteEnvironmentItemManagers(), &spawner.RoadManagers()})
                    for (const auto& manager : *list)
                        for (const auto& copy : manager->SpawnedObjects())
                            inside(copy->transform()->position().z, *s, copy->gameObject()->name());
            });
        }
    }
}

// From the slowest to the fastest run an arc stays a row worth jumping for, and never outgrows
// the coin pool's idea of a row.
TEST_F(SectionLayoutTest, EveryArcHoldsThreeToTwentyCoinsAtEitherEndOfTheRamp) {
    int arcs = 0;
    for (const int offset : RampEnds())
        for (const ObstacleSectionData* s : AllObstacleSections())
            Lay(*s, offset, [&](ObstacleSectionSpawner& spawner) {
                for (const auto& row : spawner.MoneyManagers()) {
                    if (!row->Data().IsPolynomial) continue;
                    ++arcs;
                    const std::size_t coins = row->LevelGenMoneys().size();
                    EXPECT_GE(coins, 3u) << s->SourcePath() << " record " << row->Data().ID << " at offset " << offset;
                    EXPECT_LE(coins, 20u) << s->SourcePath() << " record " << row->Data().ID << " at offset " << offset;
                }
            });
    EXPECT_GT(arcs, 0);
}

// An arc is the path of the feet of a character that jumps where the arc starts: it must fit its
// section at full speed and carry the feet over the one obstacle in its lane, at any speed.
TEST_F(SectionLayoutTest, EveryArcClearsTheOneObstacleInItsLane) {
    const float halfLane = LevelUtility::LaneWidth() / 2;
    for (const int offset : RampEnds()) {
        const Engine::Vector3 origin = LevelUtility::CalculateGridOffset(offset);
        for (const ObstacleSectionData* s : AllObstacleSections())
            Lay(*s, offset, [&](ObstacleSectionSpawner& spawner) {
                for (const auto& row : spawner.MoneyManagers()) {
                    if (!row->Data().IsPolynomial) continue;
                    const Engine::Vector3 start = origin + row->Data().LocalPosition;
                    const std::string where = s->SourcePath() + " record " + std::to_string(row->Data().ID) +
                                              " at offset " + std::to_string(offset);
                    EXPECT_LE(start.z + row->ArcLength(), origin.z + SectionLength(*s) + Tolerance) << where;

                    int inLane = 0;
                    for (const auto& manager : spawner.ObstacleManagers()) {
                        bool counted = false;
                        for (const Engine::Bounds& b : SolidBounds(*manager->Obstacle())) {
                            const bool sameLane = b.min().x < start.x + halfLane - Tolerance &&
                                                  b.max().x > start.x - halfLane + Tolerance;
                            const bool alongArc = b.max().z > start.z && b.min().z < start.z + row->ArcLength();
                            if (!sameLane || !alongArc) continue;
                            if (!counted) ++inLane;
                            counted = true;
                            // The arc is highest in the middle, so over the box it is lowest at an end.
                            const float lowest = std::min(ArcHeight(*row, b.min().z - start.z), ArcHeight(*row, b.max().z - start.z));
                            EXPECT_GT(start.y + lowest, b.max().y) << where << ": the feet hit "
                                                                   << manager->Obstacle()->gameObject()->name();
                        }
                    }
                    EXPECT_EQ(inLane, 1) << where;
                }
            });
    }
}

}  // namespace
}  // namespace TrackDataTests
