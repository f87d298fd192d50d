/*
 * Checks how the coin magnet catches, pulls and lets go of coins, by placing them around it,
 * stepping frames and comparing positions and the tracked list. Each expected position is worked
 * out from the radius, the speed and a frame of 1/60 s, so the tests depend on that frame length.
 * The last test checks that a magnet already tracking its coins runs without allocating.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "HitsFixture.h"

using namespace HitsTests;

namespace {

// Where AddMagnet puts the magnet while the character stands at the origin. The two must change
// together.
const Vector3 kMagnet{0, 0.8f, 0};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(HitsTest, ACoinStepsTowardTheMagnetFasterTheCloserItIsAndLandsOnIt) {
    Character::CharacterMoneyMagnet* magnet = AddMagnet();
    EXPECT_FLOAT_EQ(magnet->CheckRadius(), 1.5f);
    EXPECT_FLOAT_EQ(magnet->MagnetSpeed(), 8.0f);
    EXPECT_TRUE(magnet->DiscardFarMoneys());

    // Radius 1.5, speed 8, one frame of 1/60 s: step = max(1.5 - d, 0) * 8 / 60.
    struct Row {
        Vector3 start;
        Vector3 after;
    };
    // For the third row d is 0.2, so the step is 1.3 * 8 / 60 = 0.173 and 0.027 remains. For the
    // fourth d is 0.1 and the step 0.187, longer than the way left, so the coin must stop on the
    // magnet instead of overshooting.
    const Row rows[] = {
        {kMagnet + Vector3{1.5f, 0, 0}, kMagnet + Vector3{1.5f, 0, 0}},         // on the radius: still
        {kMagnet + Vector3{-0.75f, 0, 0}, kMagnet + Vector3{-0.65f, 0, 0}},     // half the radius: 0.1
        {kMagnet + Vector3{0, 0, 0.2f}, kMagnet + Vector3{0, 0, 0.2f - 1.3f * 8 / 60}},
        {kMagnet + Vector3{0, 0, -0.1f}, kMagnet},                              // the step passes it: lands
        {kMagnet, kMagnet},                                                     // already there: no NaN
    };
    std::vector<Level::Money*> coins;
    for (const Row& row : rows) coins.push_back(PlaceMoney("Coin", kCoin, row.start));

    // Five paused frames must not move a coin or store up movement, since the single frame after
    // Resume is expected to give exactly one step.
    magnet->Pause();
    Step(5);
    for (std::size_t i = 0; i < coins.size(); ++i)
        ExpectNear(coins[i]->transform()->position(), rows[i].start, "paused, coin " + std::to_string(i));

    magnet->Resume();
    Step();
    // The coin on the radius does not move, yet it counts as tracked.
    EXPECT_EQ(magnet->Moneys().size(), coins.size());
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_TRUE(Finite(coins[i]->transform()->position())) << i;
        ExpectNear(coins[i]->transform()->position(), rows[i].after, "coin " + std::to_string(i));
    }
    // Landed coins stay exactly on the magnet frame after frame.
    Step(10);
    // Compared exactly, not within a tolerance, so that jitter around the magnet would fail.
    EXPECT_EQ(coins[3]->transform()->position(), kMagnet);
    EXPECT_EQ(coins[4]->transform()->position(), kMagnet);

    // With no pull at all (d = 0 and a step of 0) a coin on the magnet stays on it.
    magnet->SetMagnetSpeed(0);
    Step(3);
    EXPECT_EQ(coins[4]->transform()->position(), kMagnet);

    // A stronger, wider magnet, as the Viking power sets it: d 4 in radius 6 at speed 5.
    magnet->SetCheckRadius(6);
    magnet->SetMagnetSpeed(5);
    // The step is (6 - 4) * 5 / 60 = 0.167, which leaves the coin at x 3.833.
    Level::Money* far = PlaceMoney("Coin", kCoin, kMagnet + Vector3{4, 0, 0});
    Step();
    ExpectNear(far->transform()->position(), kMagnet + Vector3{4 - 2.0f * 5 / 60, 0, 0}, "viking");
}

TEST_F(HitsTest, GemsAreNeverAttracted) {
    Character::CharacterMoneyMagnet* magnet = AddMagnet();
    Level::Money* gem = PlaceMoney("Gem", kGem, kMagnet + Vector3{0.5f, 0, 0});
    Level::Money* coin = PlaceMoney("Coin", kCoin, kMagnet + Vector3{-0.5f, 0, 0});
    // Far more frames than the coin needs: from 0.5 away its steps grow from 0.133 and it lands on
    // the fourth.
    Step(30);
    ExpectNear(gem->transform()->position(), kMagnet + Vector3{0.5f, 0, 0}, "gem");
    ExpectNear(coin->transform()->position(), kMagnet, "coin");
    ASSERT_EQ(magnet->Moneys().size(), 1u);
    EXPECT_EQ(magnet->Moneys()[0].Get(), coin);
}

TEST_F(HitsTest, TrackedCoinsOutsideTheRadiusStandStillAndFarOnesAreDroppedOnlyWhileDiscarding) {
    struct Row {
        bool discard;
        float movedTo;  // distance from the magnet after the coin was caught
        bool tracked;
    };
    // Both distances lie outside the radius of 1.5, so no pull is expected. The first two rows
    // place the discard limit between 2.0 and 3.1.
    const Row rows[] = {{true, 2.0f, true}, {true, 3.1f, false}, {false, 3.1f, true}, {false, 50, true}};
    for (const Row& row : rows) {
        RebuildCharacter();
        Character::CharacterMoneyMagnet* magnet = AddMagnet();
        magnet->SetDiscardFarMoneys(row.discard);
        Level::Money* coin = PlaceMoney("Coin", kCoin, kMagnet + Vector3{0, 0, 1.2f});
        Step();
        // Confirms the coin was caught at 1.2 before it is moved away; otherwise an empty list
        // later would prove nothing.
        ASSERT_EQ(magnet->Moneys().size(), 1u);
        const Vector3 away = kMagnet + Vector3{0, 0, row.movedTo};
        coin->transform()->SetPosition(away);
        Step(10);
        const std::string what = std::string(row.discard ? "discarding" : "keeping") + " at " + std::to_string(row.movedTo);
        EXPECT_EQ(magnet->Moneys().size(), row.tracked ? 1u : 0u) << what;
        ExpectNear(coin->transform()->position(), away, what);

        // A coin that no longer exists leaves the list.
        Engine::Destroy(coin->gameObject());
        // Applies to rows that keep far coins as well, so a destroyed coin leaves whatever the
        // discard setting is.
        Step(2);
        EXPECT_TRUE(magnet->Moneys().empty()) << what;
    }
}

TEST_F(HitsTest, AWarmMagnetAllocatesNothing) {
    Character::CharacterMoneyMagnet* magnet = AddMagnet();
    // The x offsets run from -0.6 to 0.45 at z 1.0, so the farthest coin is about 1.17 away and
    // all eight are within the radius.
    for (int i = 0; i < 8; ++i) PlaceMoney("Coin", kCoin, kMagnet + Vector3{0.15f * static_cast<float>(i) - 0.6f, 0, 1.0f});
    // The first frames may allocate while the coins are being caught, so counting starts after
    // them.
    Step(3);
    ASSERT_EQ(magnet->Moneys().size(), 8u);
    const std::uint64_t before = TestSupport::AllocationCount();
    Step(60);
    EXPECT_EQ(TestSupport::AllocationCount(), before);
    // Shows that the count stayed level with all eight coins still tracked, not because the list
    // had emptied.
    EXPECT_EQ(magnet->Moneys().size(), 8u);
}

}  // namespace
