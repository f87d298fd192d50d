/*
 * Pins down how spawning and tearing down pooled track elements is spread over frames. At each
 * yield point the work asks the fixture's getter: false suspends it until a later Step, true lets
 * it carry on at once. The first test counts these steps for the three element kinds through small
 * coroutine wrappers; the others hold a spawner or manager directly and look at pool sizes, owners
 * and positions between frames. A task runs its first step inside the call that creates it, so
 * `force` and `asks` have to be set before that call.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ElementsFixture.h"
#include "InGameLevelGeneration/EnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"

using namespace ElementsTests;
using Engine::Task;
using Engine::Vector3;
using Level::EnvironmentItem;
using Level::InfiniteEnvironmentItem;
using Level::Obstacle;

namespace {

using Getter = std::function<bool()>;

// Each builds one record of a section at grid offset 1 and keeps its data spawner in the frame.
Task<void> SpawnObstacle(const Engine::Template* t, bool combined, const Getter& getter) {
    Level::ObstacleSpawnData data;
    data.TemplateReference = t;
    data.VisualsCombined = combined;
    Level::ObstacleDataSpawner spawner(data, 1);
    co_await spawner.SpawnElementAsync(getter);
}

Task<void> SpawnItem(const Engine::Template* t, Vector3 scale, bool combined, const Getter& getter) {
    Level::EnvironmentItemSpawnData data;
    data.TemplateReference = t;
    data.LocalScale = scale;
    data.VisualsCombined = combined;
    Level::EnvironmentItemDataSpawner spawner(data, 1);
    co_await spawner.SpawnElementAsync(getter);
}

Task<void> SpawnTiles(const Engine::Template* t, int gridAmount, bool combined, const Getter& getter) {
    Level::InfiniteEnvironmentItemSpawnData data;
    data.TemplateReference = t;
    data.VisualsCombined = combined;
    // gridAmount is the number of copies in the row; the last argument is the grid offset of the
    // first one.
    Level::InfiniteEnvironmentItemDataSpawner spawner(data, gridAmount, 1);
    co_await spawner.SpawnElementAsync(getter);
}

TEST_F(ElementsTest, TimeSlicedSpawnsTakeOneFramePerStepUnlessForced) {
    const Engine::Template* barrier = &Pooled<Obstacle>("Barrier.json");
    const Engine::Template* lamp = &Pooled<EnvironmentItem>("ForcedLamp.json");
    const Engine::Template* fence = &Pooled<InfiniteEnvironmentItem>("ForcedFence.json");
    struct Case {
        std::string name;
        std::function<Task<void>()> start;
        int steps;
    };
    // The coroutines hold this reference across frames, so it has to name the fixture's own
    // std::function. A lambda passed in its place would bind a temporary that is gone by the first
    // resume.
    const Getter& g = getter;
    // The counts add up from the options: an obstacle takes 2 steps and an item 3, and scaling or
    // combined visuals add 1 each, so a scaled combined item takes 3 + 1 + 1 = 5. Repeating
    // elements pay per copy: 3 copies at 3 steps make 9, and 2 combined copies at 4 steps make 8.
    const std::vector<Case> cases = {
        {"obstacle", [&] { return SpawnObstacle(barrier, false, g); }, 2},
        {"combined obstacle", [&] { return SpawnObstacle(barrier, true, g); }, 3},
        {"item", [&] { return SpawnItem(lamp, {}, false, g); }, 3},
        {"scaled item",
         [&] {
             return SpawnItem(lamp, {2, 2, 2}, false, g);
         },
         4},
        {"combined item", [&] { return SpawnItem(lamp, {}, true, g); }, 4},
        {"scaled combined item",
         [&] {
             return SpawnItem(lamp, {2, 2, 2}, true, g);
         },
         5},
        {"one repeating copy", [&] { return SpawnTiles(fence, 1, false, g); }, 3},
        {"three repeating copies", [&] { return SpawnTiles(fence, 3, false, g); }, 9},
        {"two combined repeating copies", [&] { return SpawnTiles(fence, 2, true, g); }, 8},
    };
    for (const Case& c : cases) {
        // A getter that answers false: one frame per step, and it is asked once per step.
        force = false;
        asks = 0;
        Task<void> slow = c.start();
        // FramesUntilDone looks at the task before each Step, so its result is the number of
        // frames stepped after the calling one. A task that never ends gives -1 and fails here
        // too.
        EXPECT_EQ(FramesUntilDone(slow), c.steps) << c.name;
        EXPECT_EQ(asks, c.steps) << c.name;
        EXPECT_TRUE(slow.IsCompletedSuccessfully()) << c.name;

        // A getter that answers true: everything within the calling frame.
        force = true;
        asks = 0;
        Task<void> fast = c.start();
        EXPECT_TRUE(fast.IsCompletedSuccessfully()) << c.name;
        // Forcing skips the waits but not the questions, so the count equals that of the slow run.
        EXPECT_EQ(asks, c.steps) << c.name;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// The answer is read anew at each yield point and not fixed when the spawn starts. The first Step
// still meets false; after the change the next Step runs through all that is left of the three
// copies.
TEST_F(ElementsTest, ASlowSpawnFinishesAtOnceWhenTheGetterTurns) {
    const Engine::Template* road = &Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    Task<void> task = SpawnTiles(road, 3, false, getter);
    Step();
    EXPECT_FALSE(task.IsCompleted());
    force = true;
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(ElementsTest, ATimeSlicedObstacleWaitsParkedUntilItIsPlaced) {
    const Engine::Template& barrier = Pooled<Obstacle>("Barrier.json");
    Level::ObstacleSpawnData data;
    data.TemplateReference = &barrier;
    data.LocalPosition = {-2.5f, 0, 5};
    Level::ObstacleDataSpawner spawner(data, 2);
    // Read before the spawn starts, because the call below already takes this object out of the
    // pool.
    Obstacle* next = obstacles.ObjectPool().at(&barrier).front().Get();
    Task<std::shared_ptr<Level::ObstacleManager>> task = spawner.SpawnElementAsync(getter);

    // Taken in the calling frame, still parked and without an owner.
    EXPECT_EQ(Parked<Obstacle>(barrier), 1u);
    EXPECT_EQ(next->transform()->position(), kPark);
    EXPECT_TRUE(next->OwnerManager.expired());
    EXPECT_EQ(spawner.ObstacleManager(), nullptr);
    Step();
    ASSERT_NE(spawner.ObstacleManager(), nullptr);
    Obstacle* obstacle = spawner.ObstacleManager()->Obstacle();
    EXPECT_EQ(obstacle, next);
    // The grid offset moves the element along z in cells of 5: 5 + 2 * 5 = 15. x and y stay as
    // recorded.
    EXPECT_EQ(obstacle->transform()->position(), Vector3(-2.5f, 0, 15));
    EXPECT_EQ(obstacle->OwnerManager.lock(), spawner.ObstacleManager());
    // Placing is followed by one more yield point, so the task ends a frame after the manager
    // becomes visible.
    EXPECT_FALSE(task.IsCompleted());
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), spawner.ObstacleManager());
}

// The row goes through three passes, each handling one copy per step: take from the pool, set the
// owner, place. Two copies thus need six steps. The first take falls in the calling frame, and the
// sixth Step only resumes the task after its last yield.
TEST_F(ElementsTest, ATimeSlicedRowTakesOwnsAndPlacesOneCopyPerStep) {
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    Level::InfiniteEnvironmentItemSpawnData data;
    data.TemplateReference = &road;
    data.LocalPosition = {2.5f, 0, 0};
    Level::InfiniteEnvironmentItemDataSpawner spawner(data, 2, 1);
    Task<std::shared_ptr<Level::InfiniteEnvironmentItemManager>> task = spawner.SpawnElementAsync(getter);
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 2u);  // one of three taken
    Step();
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 1u);
    // Both copies are out of the pool now, but the manager appears only when the ownership pass
    // begins.
    EXPECT_EQ(spawner.Manager(), nullptr);
    Step();
    auto manager = spawner.Manager();
    ASSERT_NE(manager, nullptr);
    auto copies = manager->SpawnedObjects();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->OwnerManager.lock(), manager);
    EXPECT_TRUE(copies[1]->OwnerManager.expired());
    Step();
    EXPECT_EQ(copies[1]->OwnerManager.lock(), manager);
    EXPECT_EQ(copies[0]->transform()->position(), kPark);
    Step();
    // Copy i lands at z = (1 + i) * 5, so the two stand at 5 and 10.
    EXPECT_EQ(copies[0]->transform()->position(), Vector3(2.5f, 0, 5));
    EXPECT_EQ(copies[1]->transform()->position(), kPark);
    EXPECT_FALSE(task.IsCompleted());
    Step();
    EXPECT_EQ(copies[1]->transform()->position(), Vector3(2.5f, 0, 10));
    EXPECT_FALSE(task.IsCompleted());  // the yield point after the last copy
    Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(ElementsTest, ATimeSlicedTeardownReturnsOneCopyPerStep) {
    const Engine::Template& road = Pooled<InfiniteEnvironmentItem>("RoadTile.json");
    Level::InfiniteEnvironmentItemSpawnData data;
    data.TemplateReference = &road;
    auto manager = Level::InfiniteEnvironmentItemDataSpawner(data, 3, 0).SpawnElement();
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 0u);

    Task<void> teardown = manager->DestroyObjectsAsync(getter);
    // Starts at 1 because the first copy goes back during the DestroyObjectsAsync call, before any
    // Step. Even with all three parked the manager does not report itself destroyed until the task
    // resumes from its last yield.
    for (std::size_t returned = 1; returned <= 3; ++returned) {
        EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), returned);
        EXPECT_FALSE(manager->IsObjectsDestroyed());
        Step();
    }
    EXPECT_TRUE(teardown.IsCompletedSuccessfully());
    EXPECT_TRUE(manager->IsObjectsDestroyed());
    EXPECT_EQ(asks, 3);

    // Forced, it is done in the calling frame; a second teardown returns nothing more.
    force = true;
    Task<void> again = manager->DestroyObjectsAsync(getter);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // A copy returned twice would push this above three.
    EXPECT_EQ(Parked<InfiniteEnvironmentItem>(road), 3u);
}

}  // namespace
