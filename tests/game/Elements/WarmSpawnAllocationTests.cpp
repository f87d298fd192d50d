/*
 * Checks that spawning and returning pooled elements stops allocating once everything has been
 * used before. SetUp fills one record per element kind, and Cycle spawns and returns each of them,
 * first synchronously and then spread over frames. The test runs Cycle once to warm up and counts
 * allocations over a second, identical run, which works only if the first run gave everything
 * back.
 */
#include <memory>

#include "AllocationCounter.h"
#include "ElementsFixture.h"
#include "InGameLevelGeneration/EnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"

using namespace ElementsTests;
using Level::EnvironmentItem;
using Level::InfiniteEnvironmentItem;
using Level::Obstacle;

namespace {

class WarmSpawnTest : public ElementsTest {
protected:
    void SetUp() override {
        // Must come first: Pooled needs the providers initialized and the track components
        // registered.
        ElementsTest::SetUp();
        obstacle.TemplateReference = &Pooled<Obstacle>("Barrier.json");
        obstacle.LocalPosition = {2.5f, 0, 5};
        item.TemplateReference = &Pooled<EnvironmentItem>("Tree.json");
        item.LocalRotation = {0, 90, 0};
        item.LocalScale = {1, 2, 1};
        tile.TemplateReference = &Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    }

    // What a section build and teardown do to one record of each kind, both ways.
    void Cycle() {
        {
            // The inner scope drops these managers before the time-sliced half starts.
            auto o = Level::ObstacleDataSpawner(obstacle, 3).SpawnElement();
            auto e = Level::EnvironmentItemDataSpawner(item, 3).SpawnElement();
            auto t = Level::InfiniteEnvironmentItemDataSpawner(tile, 3, 3).SpawnElement();
            o->DestroyObjects();
            e->DestroyObjects();
            t->DestroyObjects();
        }
        // The spawners are named locals because the tasks run across frames and the managers are
        // fetched from them later. Declared before the tasks, they are also destroyed after them.
        Level::ObstacleDataSpawner obstacleSpawner(obstacle, 4);
        Level::EnvironmentItemDataSpawner itemSpawner(item, 4);
        Level::InfiniteEnvironmentItemDataSpawner tileSpawner(tile, 3, 4);
        auto o = obstacleSpawner.SpawnElementAsync(getter);
        auto e = itemSpawner.SpawnElementAsync(getter);
        auto t = tileSpawner.SpawnElementAsync(getter);
        // `force` stays false, so the spawns need real frames. The longest is the row: three
        // copies at three steps each take nine.
        Step(10);
        auto teardown = tileSpawner.Manager()->DestroyObjectsAsync(getter);
        // Returning three copies takes three frames, one per copy.
        Step(4);
        obstacleSpawner.ObstacleManager()->DestroyObjects();
        itemSpawner.ObstacleManager()->DestroyObjects();
        // Without this flag a cycle that stalled halfway could pass as one that allocates nothing.
        done = o.IsCompletedSuccessfully() && e.IsCompletedSuccessfully() && t.IsCompletedSuccessfully() &&
               teardown.IsCompletedSuccessfully();
    }

    Level::ObstacleSpawnData obstacle;
    Level::EnvironmentItemSpawnData item;
    Level::InfiniteEnvironmentItemSpawnData tile;
    bool done = false;
};

TEST_F(WarmSpawnTest, SpawningAndReturningWarmElementsAllocatesNothing) {
    Cycle();  // warms the pools, the recycled blocks and the scheduler
    ASSERT_TRUE(done);
    const std::uint64_t before = TestSupport::AllocationCount();
    Cycle();
    // The difference is taken before the assertions below, so they are not part of the count.
    const std::uint64_t allocations = TestSupport::AllocationCount() - before;
    ASSERT_TRUE(done);
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
