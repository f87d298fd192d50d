/*
 * Exercises the spin of a coin row from start to return. The tests spawn a row through a
 * MoneyDataSpawner, start the spin on the MoneyManager it yields, advance frames with Step and
 * read the result from the coins' visuals. Expected angles follow from a frame of 1/60 s and one
 * full turn per duration, so they change if either does. Coins are held as raw pointers across
 * their return to the pool, which lets the tests see what state a parked or reused coin keeps.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "CoinsFixture.h"
#include "engine/core/Time.h"

using namespace CoinsTests;
using Engine::LogLevel;
using Engine::Quaternion;

namespace {

// The sign of w is ignored because q and -q are the same rotation: (0, 0, 0, -1) also counts as
// unturned. A component that is not a number fails its comparison, so such a rotation is never
// taken for the identity.
bool IsIdentity(Quaternion q) {
    return std::fabs(q.x) < 1e-5f && std::fabs(q.y) < 1e-5f && std::fabs(q.z) < 1e-5f && std::fabs(std::fabs(q.w) - 1) < 1e-5f;
}

class CoinSpinTest : public CoinsTest {
protected:
    // Keeps the spawner in the fixture until the test ends, so several rows can be alive at once.
    // The record sits at the origin and the last spawner argument is the spacing along z, 1.5
    // between neighbouring coins.
    std::shared_ptr<MoneyManager> Row(int coins) {
        _spawners.push_back(std::make_unique<MoneyDataSpawner>(Record(*_coin, {0, 0, 0}, coins), 0, 1.5f));
        return _spawners.back()->SpawnElement();
    }
    void SetUp() override {
        CoinsTest::SetUp();
        _coin = &Pooled("Coin.json");  // 4 coins, their meshes tilted 90° below Visuals
    }
    const Engine::Template* _coin = nullptr;

private:
    std::vector<std::unique_ptr<MoneyDataSpawner>> _spawners;
};

TEST_F(CoinSpinTest, ARowSpinsAsAWaveAtOneTurnPerDurationAndStopsAtTimeScaleZero) {
    std::shared_ptr<MoneyManager> row = Row(4);
    row->RotateMoney(0.1f, 1.0f);
    const std::vector<Money*> coins = Coins(*row);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_TRUE(coins[i]->IsRotating());
        // A duration of 1 s for one turn gives 360 / 1 = 360 degrees per second.
        EXPECT_FLOAT_EQ(coins[i]->Speed(), 360.0f);
        // Coin i is ahead of coin 0 by what it turns in i × 0.1 s: coin 3 by 108°.
        EXPECT_NEAR(AngleGap(Yaw(coins[i]), 36.0f * static_cast<float>(i)), 0, 1e-2f) << "coin " << i;
    }

    Step(3);  // 3/60 s at 360°/s
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_NEAR(AngleGap(Yaw(coins[i]), 36.0f * static_cast<float>(i) + 18), 0, 1e-2f) << "coin " << i;
    // Only the visuals turn, about their own up axis; the tilt below them stays.
    EXPECT_NEAR(coins[0]->transform()->eulerAngles().y, 0, 1e-4f);
    EXPECT_NEAR(coins[0]->Visuals()->Find("Mesh")->localEulerAngles().x, 90, 1e-2f);

    // Taken once and used for both checks below: ten frames at time scale 0 must add nothing, so
    // the later 6 degrees (2/60 s × 0.5 × 360) still count from this angle.
    const float before = Yaw(coins[1]);
    Engine::Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(AngleGap(Yaw(coins[1]), before), 0, 1e-4f);
    Engine::Time::SetTimeScale(0.5f);
    Step(2);  // 2/60 s at half speed
    EXPECT_NEAR(AngleGap(Yaw(coins[1]), before + 6), 0, 1e-2f);
}

TEST_F(CoinSpinTest, AReturnedCoinComesBackUnturnedAndStill) {
    std::shared_ptr<MoneyManager> row = Row(4);
    // The pointers must be taken while the row still holds its coins. They stay usable after the
    // return because a returned coin is parked in the pool.
    const std::vector<Money*> coins = Coins(*row);
    row->RotateMoney(0.1f, 1.0f);
    Step(5);
    // One coin collected mid-row, the rest returned by the teardown.
    row->DestroyMoney(coins[2]);
    row->DestroyObjects();
    Step(5);
    // The five frames before this loop would show a spin that went on after the return, since it
    // would have turned the visuals away from the identity again.
    for (Money* m : coins) {
        EXPECT_FALSE(m->IsRotating());
        EXPECT_TRUE(IsIdentity(m->Visuals()->localRotation()));
    }

    // The pool hands the same coins out again, first returned first.
    std::shared_ptr<MoneyManager> again = Row(4);
    const std::vector<Money*> reused = Coins(*again);
    // Coin 2 was returned alone and so leads the queue; the teardown then returned 0, 1 and 3 in
    // row order without returning coin 2 a second time.
    EXPECT_EQ(reused, (std::vector<Money*>{coins[2], coins[0], coins[1], coins[3]}));
    // No RotateMoney call on the new row, so a turn seen after these frames could only be left
    // over from the coins' previous use.
    Step(5);
    for (Money* m : reused) {
        EXPECT_FALSE(m->IsRotating());
        EXPECT_TRUE(IsIdentity(m->Visuals()->localRotation()));
        EXPECT_NEAR(m->Visuals()->Find("Mesh")->localEulerAngles().x, 90, 1e-2f);
    }
}

TEST_F(CoinSpinTest, ADurationThatIsNotAPositiveNumberLeavesTheCoinsStill) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float delay;
        float duration;
        bool spins;
    };
    // Only the duration decides whether the coins spin. A delay that is not a number still spins
    // them, but without the wave: each coin starts from angle 0.
    const Case cases[] = {
        {"duration 0", 0.1f, 0, false},
        {"negative duration", 0.1f, -1, false},
        {"duration not a number", 0.1f, nan, false},
        {"infinite duration", 0.1f, inf, false},
        {"delay not a number", nan, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<MoneyManager> row = Row(3);
        const std::vector<Money*> coins = Coins(*row);
        // A coin already spinning is stopped too.
        coins[0]->StartRotation(1, 0);
        row->RotateMoney(c.delay, c.duration);
        Step(6);
        for (Money* m : coins) {
            // Checked in both outcomes, because a bad delay or duration that reached the angle
            // would spread through the rotation's components.
            const Quaternion q = m->Visuals()->localRotation();
            EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            EXPECT_EQ(m->IsRotating(), c.spins);
            if (c.spins) {
                EXPECT_NEAR(AngleGap(Yaw(m), 36), 0, 1e-2f);  // no head start, then 6/60 s
            } else {
                EXPECT_TRUE(IsIdentity(q));
            }
        }
        row->DestroyObjects();
    }
}

// Two coins without visuals go through the whole cycle. Position and pooling must work as for
// other coins, while the spin has nothing to turn and must not log an error.
TEST_F(CoinsTest, ACoinWithoutVisualsCanBeSpawnedSpunAndReturned) {
    const Engine::Template& bare = Pooled("CoinWithoutVisuals.json");
    EXPECT_EQ(log.Count("Visuals is null in BareCoin"), 1);
    MoneyDataSpawner spawner(Record(bare, {0, 0, 0}, 2), 0, 1.5f);
    std::shared_ptr<MoneyManager> row = spawner.SpawnElement();
    const std::vector<Money*> coins = Coins(*row);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[1]->transform()->position(), Engine::Vector3(0, 0, 1.5f));
    row->RotateMoney(0.1f, 1.0f);
    Step(3);
    row->DestroyObjects();
    Step();
    // Both coins are back, and the check on the second one's position shows that it was moved to
    // the parking place as well as queued.
    EXPECT_EQ(Parked(bare), 2u);
    EXPECT_EQ(coins[1]->transform()->position(), kPark);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
