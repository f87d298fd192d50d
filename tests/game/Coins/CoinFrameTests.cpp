/*
 * Pins down the frame-by-frame timing of coin rows that are built and torn down asynchronously. A
 * spawner takes coins from the pool one per frame, places them together and then waits one more
 * frame, and the teardown gives them back one per frame. A getter passed to both calls is asked at
 * each wait, and once it answers true the remaining work runs without waiting. The tests advance
 * the engine by hand and read progress from the number of parked coins and their positions.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "CoinsFixture.h"

using namespace CoinsTests;
using Engine::Vector3;

namespace {

// Frames a task needs after the call that started it.
template <class T>
int FramesUntilDone(Engine::Task<T>& task, int limit = 100) {
    // A task that finished inside its starting call gives 0. One that never finishes gives the
    // limit, which then fails the caller's comparison instead of hanging the run.
    int frames = 0;
    while (!task.IsCompleted() && frames < limit) {
        Engine::Application::RunFrame(TestSupport::kFrame);
        ++frames;
    }
    return frames;
}

TEST_F(CoinsTest, ATimeSlicedRowTakesOneFramePerCoinPlusOneToPlaceIt) {
    const Engine::Template& coin = Pooled("Coin.json");
    // Build frames are the coin count plus one, and teardown frames are the coin count: 5 coins
    // give 6 and 5. Without coins the build still waits its one frame, but the teardown has
    // nothing to wait for.
    struct Case {
        const char* name;
        int lineerAmount;
        bool isPolynomial;
        int buildFrames;
        int teardownFrames;
    };
    // The arc at v 2 with spacing 0.5 has 4 coins.
    const Case cases[] = {
        {"straight row of 5", 5, false, 6, 5},
        {"arc of 4", 0, true, 5, 4},
        {"empty row", 0, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        // Always answers false to keep the work sliced, and counts its calls. The count must equal
        // the frames waited, so a skipped or doubled question shows up even if the timing is
        // right.
        const std::function<bool()> getter = [&asked] {
            ++asked;
            return false;
        };
        // With start velocity 4.8 and gravity 9.6 the jump lasts 2 * 4.8 / 9.6 = 1 s. At speed 2
        // that is an arc 2 units long, or 4 spacings of 0.5.
        MoneyDataSpawner spawner = c.isPolynomial
                                       ? MoneyDataSpawner(Record(coin, {0, 0, 2}, 0, true), 1, 2.0f, 4.8f, 9.6f, 0.5f)
                                       : MoneyDataSpawner(Record(coin, {0, 0, 2}, c.lineerAmount), 1, 1.5f);
        const std::size_t parkedBefore = Parked(coin);
        Engine::Task<std::shared_ptr<MoneyManager>> build = spawner.SpawnElementAsync(getter);
        EXPECT_FALSE(build.IsCompleted());
        EXPECT_EQ(FramesUntilDone(build), c.buildFrames);
        EXPECT_EQ(asked, c.buildFrames);
        std::shared_ptr<MoneyManager> row = build.Result();
        ASSERT_NE(row, nullptr);
        const std::vector<Money*> coins = Coins(*row);
        for (Money* m : coins) EXPECT_EQ(m->OwnerManager.lock(), row);
        // The row starts at its record's z 2 in the section at grid offset 1.
        if (!coins.empty()) {
            // Grid offset 1 begins at z 5, and the record adds its own 2.
            EXPECT_EQ(coins[0]->transform()->position(), Vector3(0, 0, 7));
        }

        // The same counter serves the teardown, so the questions of the build must be dropped
        // first.
        asked = 0;
        Engine::Task<void> teardown = row->DestroyObjectsAsync(getter);
        // Read before any frame runs: the empty row must already be done when the call returns,
        // and the others must not be.
        EXPECT_EQ(teardown.IsCompleted(), c.teardownFrames == 0);
        EXPECT_EQ(row->IsObjectsDestroyed(), c.teardownFrames == 0);
        EXPECT_EQ(FramesUntilDone(teardown), c.teardownFrames);
        EXPECT_EQ(asked, c.teardownFrames);
        EXPECT_TRUE(row->IsObjectsDestroyed());
        // The pool grows when a row needs more than is parked and keeps the extra coins. It starts
        // with 4, so the row of 5 leaves 5 parked, and the later, smaller rows leave that at 5.
        EXPECT_EQ(Parked(coin), std::max(parkedBefore, coins.size()));
    }
}

TEST_F(CoinsTest, CoinsRestParkedUntilTheRowIsPlacedAndTheTeardownReturnsOnePerFrame) {
    const Engine::Template& coin = Pooled("Coin.json");
    const std::function<bool()> never = [] { return false; };
    MoneyDataSpawner spawner(Record(coin, {0, 0, 0}, 3), 0, 1.5f);
    // Copied before the build starts, because taking coins changes the pool's own list. The copies
    // identify the coins once they are out.
    std::vector<Engine::Ref<Money>> first(provider.ObjectPool().at(&coin).begin(),
                                          provider.ObjectPool().at(&coin).begin() + 3);
    Engine::Task<std::shared_ptr<MoneyManager>> build = spawner.SpawnElementAsync(never);
    // The call itself takes the first coin and the two steps take one each, which leaves 1 of the
    // 4 parked.
    Step(2);  // three coins taken, none placed
    EXPECT_EQ(Parked(coin), 1u);
    // A taken coin stays at the parking position until the whole row is placed, so a half-built
    // row never shows on the track.
    for (const Engine::Ref<Money>& taken : first) EXPECT_EQ(taken->transform()->position(), kPark);
    Step();  // placed, waiting one frame
    ASSERT_FALSE(build.IsCompleted());
    Step();
    std::shared_ptr<MoneyManager> row = build.Result();
    const std::vector<Money*> coins = Coins(*row);
    ASSERT_EQ(coins.size(), 3u);
    // Coins leave the pool from the front and fill the row's slots in that order.
    EXPECT_EQ(coins[0], first[0].Get());
    EXPECT_EQ(coins[2]->transform()->position(), Vector3(0, 0, 3));

    Engine::Task<void> teardown = row->DestroyObjectsAsync(never);
    // The first coin goes back inside the call, before a frame has run. The others stay on the
    // track until their turn.
    EXPECT_EQ(coins[0]->transform()->position(), kPark);
    EXPECT_EQ(coins[1]->transform()->position(), Vector3(0, 0, 1.5f));
    Step();
    EXPECT_EQ(coins[1]->transform()->position(), kPark);
    EXPECT_EQ(coins[2]->transform()->position(), Vector3(0, 0, 3));
    EXPECT_FALSE(row->IsObjectsDestroyed());
    Step();
    EXPECT_EQ(coins[2]->transform()->position(), kPark);
    // The row counts as returned only once the step after its last coin is over.
    EXPECT_FALSE(row->IsObjectsDestroyed());
    Step();
    EXPECT_TRUE(teardown.IsCompleted());
    EXPECT_TRUE(row->IsObjectsDestroyed());
    // All three are back beside the one that was never taken, so the pool did not grow or lose a
    // coin.
    EXPECT_EQ(Parked(coin), 4u);
}

TEST_F(CoinsTest, AGetterThatAnswersTrueFinishesInTheCallingFrame) {
    const Engine::Template& coin = Pooled("Coin.json");
    bool hurry = false;
    // Captures the flag by reference, so changing it later alters the answer given to a build that
    // is already running.
    const std::function<bool()> getter = [&hurry] { return hurry; };
    // From the start: the whole build and teardown happen inside the calls.
    hurry = true;
    MoneyDataSpawner first(Record(coin, {0, 0, 0}, 4), 0, 1.5f);
    Engine::Task<std::shared_ptr<MoneyManager>> build = first.SpawnElementAsync(getter);
    ASSERT_TRUE(build.IsCompleted());
    std::shared_ptr<MoneyManager> row = build.Result();
    // The fourth coin lies three gaps of 1.5 from the start, at z 4.5, which shows that the row
    // was also placed and not just filled.
    EXPECT_EQ(Coins(*row)[3]->transform()->position(), Vector3(0, 0, 4.5f));
    Engine::Task<void> teardown = row->DestroyObjectsAsync(getter);
    EXPECT_TRUE(teardown.IsCompleted());
    EXPECT_EQ(Parked(coin), 4u);

    // Half-way: a slow build finishes in the frame in which the getter starts answering true.
    hurry = false;
    MoneyDataSpawner second(Record(coin, {0, 0, 0}, 4), 0, 1.5f);
    Engine::Task<std::shared_ptr<MoneyManager>> slow = second.SpawnElementAsync(getter);
    Step();
    // One coin was taken by the call and one by the step, so two of the four are still parked when
    // the answer changes. The next frame must take both, place the row and skip the final wait.
    EXPECT_EQ(Parked(coin), 2u);
    hurry = true;
    Step();
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_EQ(Coins(*slow.Result())[3]->transform()->position(), Vector3(0, 0, 4.5f));
}

}  // namespace
