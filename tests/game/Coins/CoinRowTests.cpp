#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CoinsFixture.h"

using namespace CoinsTests;
using Engine::LogLevel;
using Engine::Vector3;
using TulverminkRemaster::Gameplay::Character::CharacterSettings;

namespace {

// Handed to the spawner as its last argument so that its warnings can be checked for naming the
// section they concern.
constexpr const char* kSection = "sections/coins/Arc.json";

// The coordinates come from float arithmetic on the jump curve, so they are compared within 1e-4
// and not exactly.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CoinsTest, AnArcFollowsTheCharactersJumpAtTheExpectedSpeed) {
    ASSERT_TRUE(CharacterSettings::LoadAndInitialize("{}", "character"));  // h 1.2, T 1
    const CharacterSettings& character = *CharacterSettings::Instance();
    // Height 1.2 and duration 1 fix both values: the start velocity is 4h / T = 4.8 and gravity is
    // 8h / T² = 9.6.
    EXPECT_FLOAT_EQ(character.JumpStartVelocity(), 4.8f);
    EXPECT_FLOAT_EQ(character.Gravity(), 9.6f);

    const Engine::Template& coin = Pooled("Coin.json");
    MoneyDataSpawner spawner(Record(coin, {2.5f, 0.5f, 1}, 0, true), 2, 2.0f, character.JumpStartVelocity(),
                             character.Gravity(), 0.5f, kSection);
    std::shared_ptr<MoneyManager> row = spawner.SpawnElement();
    ASSERT_NE(row, nullptr);
    // Speed 2 times the one second of the jump.
    EXPECT_FLOAT_EQ(row->ArcLength(), 2.0f);

    // The section at grid offset 2 starts at z 10; the arc peaks h above its start at L/2.
    const std::vector<Money*> coins = Coins(*row);
    ASSERT_EQ(coins.size(), 4u);
    // At speed 2 a gap of 0.5 takes 0.25 s, and the height is 4.8t - 4.8t². That gives 0.9 at 0.25
    // s, 1.2 at 0.5 s and 0.9 at 0.75 s. The landing point at 1 s, back at height 0, gets no coin.
    const float heights[] = {0, 0.9f, 1.2f, 0.9f};
    for (std::size_t i = 0; i < coins.size(); ++i) {
        ASSERT_NE(coins[i], nullptr);
        // The record's own position is added on top: z starts at 10 + 1 = 11, and the heights are
        // raised by 0.5.
        ExpectNear(coins[i]->transform()->position(), {2.5f, 0.5f + heights[i], 11 + 0.5f * static_cast<float>(i)},
                   "coin " + std::to_string(i));
        EXPECT_EQ(coins[i]->OwnerManager.lock(), row);
        EXPECT_FALSE(coins[i]->IsRotating());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(CoinsTest, TheShippedCharacterJumpsAsTheTrackIsLaidOutFor) {
    // Loads with no arguments, unlike the tests that pass JSON text, so a change to the shipped
    // values that would alter the arcs fails here.
    ASSERT_TRUE(CharacterSettings::LoadAndInitialize());
    const CharacterSettings& character = *CharacterSettings::Instance();
    EXPECT_FLOAT_EQ(character.MoveSpeed(), 10.0f);
    EXPECT_FLOAT_EQ(character.JumpHeight(), 1.2f);
    EXPECT_FLOAT_EQ(character.JumpDuration(), 1.0f);
    // One jump at the start speed is 10 units long: 10 coins one unit apart.
    const Engine::Template& coin = Pooled("Coin.json");
    MoneyDataSpawner spawner(Record(coin, {0, 0, 0}, 0, true), 0, character.MoveSpeed(), character.JumpStartVelocity(),
                             character.Gravity(), 1.0f);
    EXPECT_EQ(spawner.SpawnElement()->SpawnedObjects().size(), 10u);
}

TEST_F(CoinsTest, AStraightRowLaysItsCoinsEvenlyAlongTheRun) {
    const Engine::Template& coin = Pooled("Coin.json");
    MoneyDataSpawner spawner(Record(coin, {-2.5f, 0, 1}, 5), 1, 1.5f);
    std::shared_ptr<MoneyManager> row = spawner.SpawnElement();
    const std::vector<Money*> coins = Coins(*row);
    ASSERT_EQ(coins.size(), 5u);
    // The section at offset 1 starts at z 5 and the record adds 1, so the coins run from 6 to 12.
    for (std::size_t i = 0; i < coins.size(); ++i)
        ExpectNear(coins[i]->transform()->position(), {-2.5f, 0, 6 + 1.5f * static_cast<float>(i)},
                   "coin " + std::to_string(i));

    // LineerAmount 0 is a row without coins that still has its manager.
    MoneyDataSpawner empty(Record(coin, {0, 0, 0}, 0), 0, 1.5f);
    std::shared_ptr<MoneyManager> none = empty.SpawnElement();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->SpawnedObjects().empty());
    // Having no coins does not count as being torn down; that only changes with a teardown call.
    EXPECT_FALSE(none->IsObjectsDestroyed());
}

// A spacing of 0 puts every coin of the row on one spot: the row is laid as authored, with a warning.
TEST_F(CoinsTest, AStraightRowWithoutASpacingWarnsNamingItsSection) {
    const Engine::Template& coin = Pooled("Coin.json");
    const std::string warning = "The straight coin row in section sections/Flat.json has its coins on one spot or "
                                "backwards: its spacing (GlobalData _moneyLineerEvenSpace) is not a positive number";
    struct Row {
        int amount;
        float spacing;
        int warnings;
    };
    for (Row row : {Row{3, 0, 1}, Row{2, -1.5f, 1}, Row{1, 0, 0}, Row{3, 1.5f, 0}}) {
        SCOPED_TRACE(testing::Message() << row.amount << " coins " << row.spacing << " apart");
        log.Clear();
        MoneyDataSpawner spawner(Record(coin, {0, 0, 1}, row.amount), 0, row.spacing, "sections/Flat.json");
        EXPECT_EQ(spawner.SpawnElement()->SpawnedObjects().size(), static_cast<std::size_t>(row.amount));
        EXPECT_EQ(log.Count(warning), row.warnings);
        EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(row.warnings));
    }
}

TEST_F(CoinsTest, TheArcCountIsTheWholeSpacingsInOneJumpAndBadValuesGiveAnEmptyRow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The coin count is the arc length divided by the spacing, rounded down. Speed 2 with spacing
    // 3 gives 0 and is a valid short arc without a warning, whereas unusable values also give 0
    // but must say so. Speed 10 with spacing 1e-6 would ask for about ten million coins, so the
    // row is cut to 256.
    struct Case {
        const char* name;
        const char* character;
        float gameSpeed;
        float spacing;
        std::size_t coins;
        const char* warning;  // part of the one warning expected, or null for none
    };
    const Case cases[] = {
        {"one jump at v 10, one unit apart", "{}", 10, 1, 10, nullptr},
        {"shorter than one spacing", "{}", 2, 3, 0, nullptr},
        {"spacing 0", "{}", 10, 0, 0, "has no coins"},
        {"negative spacing", "{}", 10, -1, 0, "has no coins"},
        {"jump height 0", R"({ "_jumpHeight": 0 })", 10, 1, 0, "has no coins"},
        // The settings count a duration <= 0 as 1 and say so; the row is then the same as the first.
        {"jump duration 0", R"({ "_jumpDuration": 0 })", 10, 1, 10, "_jumpDuration must be above 0"},
        {"no speed", "{}", 0, 1, 0, "has no coins"},
        {"speed not a number", "{}", nan, 1, 0, "has no coins"},
        {"infinite speed", "{}", inf, 1, 0, "has no coins"},
        {"spacing 1e-6", "{}", 10, 1e-6f, 256, "is cut to 256 coins"},
    };
    const Engine::Template& coin = Pooled("Coin.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CharacterSettings::LoadAndInitialize(c.character, "character"));
        const CharacterSettings& character = *CharacterSettings::Instance();
        // Cleared after the load but before velocity and gravity are read, so the counts cover
        // those reads and the spawn. The row with duration 0 expects its settings warning within
        // that span.
        log.Clear();
        MoneyDataSpawner spawner(Record(coin, {0, 0, 0}, 0, true), 0, c.gameSpeed, character.JumpStartVelocity(),
                                 character.Gravity(), c.spacing, kSection);
        std::shared_ptr<MoneyManager> row = spawner.SpawnElement();
        ASSERT_NE(row, nullptr);
        const std::vector<Money*> coins = Coins(*row);
        EXPECT_EQ(coins.size(), c.coins);
        // With the record at the origin and offset 0, the coins must lie between the ground and
        // the end of the arc. The finite check catches a NaN or infinity that got into the curve.
        for (Money* m : coins) {
            const Vector3 p = m->transform()->position();
            EXPECT_TRUE(std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LE(p.z, row->ArcLength() + 1e-4f);
        }
        if (c.warning) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_EQ(log.CountContaining(c.warning), 1);
            // Only the spawner knows the section. The duration warning comes from the settings,
            // and its row has 10 coins, so it is left out here.
            if (c.coins == 0 || c.coins == 256) {
                EXPECT_EQ(log.CountContaining(kSection), 1);
            }
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
        // Returned before the next case, so cases reuse coins. The pool therefore ends at the size
        // of the largest row, 256, not at the sum of all rows.
        row->DestroyObjects();
    }
    // Every coin of every case went back.
    EXPECT_EQ(Parked(coin), 256u);
}

TEST_F(CoinsTest, PlacingARowAgainKeepsTheGapsOfCollectedCoins) {
    ASSERT_TRUE(CharacterSettings::LoadAndInitialize("{}", "character"));
    const Engine::Template& coin = Pooled("Coin.json");
    MoneyDataSpawner arc(Record(coin, {0, 0, 0}, 0, true), 0, 2.0f, 4.8f, 9.6f, 0.5f);
    MoneyDataSpawner straight(Record(coin, {0, 0, 0}, 3), 0, 1.5f);
    std::shared_ptr<MoneyManager> arcRow = arc.SpawnElement();
    std::shared_ptr<MoneyManager> straightRow = straight.SpawnElement();
    // Kept before collecting, because the row's slot becomes null while the coin itself lives on
    // in the pool.
    Money* arcMiddle = Coins(*arcRow)[1];
    Money* straightFirst = Coins(*straightRow)[0];
    arcRow->DestroyMoney(arcMiddle);
    straightRow->DestroyMoney(straightFirst);

    // Positions are worked out again from the slot index and the new start, so the empty slot
    // still counts. Arc coin 2 lands at height 2 + 1.2 and z 50 + 1. If the slots closed up, the
    // coins behind the gap would move forward.
    arcRow->MoveObjToPos({1, 2, 50});
    straightRow->MoveObjToPos({-1, 0, 80});
    const std::vector<Money*> a = Coins(*arcRow);
    EXPECT_EQ(a[1], nullptr);
    // Moving the row must not drag along a coin it has already given back.
    EXPECT_EQ(arcMiddle->transform()->position(), kPark);
    ExpectNear(a[0]->transform()->position(), {1, 2, 50}, "arc coin 0");
    ExpectNear(a[2]->transform()->position(), {1, 3.2f, 51}, "arc coin 2");
    ExpectNear(a[3]->transform()->position(), {1, 2.9f, 51.5f}, "arc coin 3");
    const std::vector<Money*> s = Coins(*straightRow);
    EXPECT_EQ(s[0], nullptr);
    ExpectNear(s[1]->transform()->position(), {-1, 0, 81.5f}, "row coin 1");
    ExpectNear(s[2]->transform()->position(), {-1, 0, 83}, "row coin 2");
}

TEST_F(CoinsTest, ACoinGoesBackOnceAndOnlyThroughTheRowItIsOutIn) {
    const Engine::Template& coin = Pooled("Coin.json");  // 4 parked
    MoneyDataSpawner spawnerA(Record(coin, {0, 0, 0}, 3), 0, 1.5f);
    std::shared_ptr<MoneyManager> rowA = spawnerA.SpawnElement();
    // A copy of the pointers, which stays usable after the row empties its slots because returned
    // coins are parked and not destroyed.
    const std::vector<Money*> a = Coins(*rowA);
    ASSERT_EQ(Parked(coin), 1u);

    // Collecting the middle coin leaves its neighbours where they are.
    const Vector3 before0 = a[0]->transform()->position();
    const Vector3 before2 = a[2]->transform()->position();
    rowA->DestroyMoney(a[1]);
    EXPECT_EQ(Parked(coin), 2u);
    EXPECT_EQ(a[1]->transform()->position(), kPark);
    EXPECT_EQ(a[0]->transform()->position(), before0);
    EXPECT_EQ(a[2]->transform()->position(), before2);
    EXPECT_FALSE(rowA->IsObjectsDestroyed());

    // The returned coin is taken by another row; the first row can no longer return it.
    MoneyDataSpawner spawnerB(Record(coin, {0, 0, 40}, 2), 0, 1.5f);
    std::shared_ptr<MoneyManager> rowB = spawnerB.SpawnElement();
    const std::vector<Money*> b = Coins(*rowB);
    ASSERT_EQ(Parked(coin), 0u);
    ASSERT_TRUE(b[0] == a[1] || b[1] == a[1]);
    // Row A has to go by its own slots, not by having once owned the coin. Otherwise this late
    // call would pull a coin out of row B. A coin that is not in the row and a null pointer are
    // ignored in the same way.
    rowA->DestroyMoney(a[1]);
    rowA->DestroyMoney(b[0]);
    rowA->DestroyMoney(nullptr);
    EXPECT_EQ(Parked(coin), 0u);
    EXPECT_EQ(Coins(*rowB), b);
    EXPECT_NE(a[1]->transform()->position(), kPark);

    // The teardown returns only what is still out, and a second one returns nothing more.
    rowA->DestroyObjects();
    EXPECT_TRUE(rowA->IsObjectsDestroyed());
    // Only a[0] and a[2] were still out in row A. The two coins of row B remain on the track.
    EXPECT_EQ(Parked(coin), 2u);
    rowA->DestroyObjects();
    // A collect that arrives after the teardown finds its slot empty and must not park the coin a
    // second time.
    rowA->DestroyMoney(a[0]);
    EXPECT_EQ(Parked(coin), 2u);
    EXPECT_EQ(Coins(*rowA), (std::vector<Money*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(Coins(*rowB), b);
}

TEST_F(CoinsTest, AReturnedCoinsOwnerReadsEmptyOnceItsRowIsDropped) {
    const Engine::Template& coin = Pooled("Coin.json");
    MoneyDataSpawner spawner(Record(coin, {0, 0, 0}, 2), 0, 1.5f);
    std::shared_ptr<MoneyManager> row = spawner.SpawnElement();
    Engine::Ref<Money> first = row->SpawnedObjects()[0];
    EXPECT_EQ(first->OwnerManager.lock(), row);
    row->DestroyObjects();
    // Drops the last owner of the row. The coin holds only a weak pointer, so a parked coin does
    // not keep its old row alive, and its owner reads as expired instead of dangling.
    row.reset();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->OwnerManager.expired());
}

TEST_F(CoinsTest, ARowThatFailsHalfWayGivesBackTheCoinsItHadTaken) {
    const std::function<bool()> never = [] { return false; };
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        // Pools are looked up by template, so the async round loads under another name to get a
        // new pool of 4 and not the one damaged by the sync round.
        const Engine::Template& coin = LoadTemplate("Coin.json", async ? "templates/coins/CoinA.json" : "");
        provider.CreateObjectPool(coin);  // 4 parked
        // A parked copy destroyed behind the pool's back makes the third take fail.
        Engine::Ref<Money> c0 = provider.ObjectPool().at(&coin)[0];
        Engine::Ref<Money> c1 = provider.ObjectPool().at(&coin)[1];
        Engine::Destroy(provider.ObjectPool().at(&coin)[2]->gameObject());
        // Lets the destruction take effect before the row starts taking coins.
        Step();
        MoneyDataSpawner spawner(Record(coin, {0, 0, 30}, 3), 0, 1.5f);
        if (async) {
            Engine::Task<std::shared_ptr<MoneyManager>> build = spawner.SpawnElementAsync(never);
            // The call takes the first coin, the first frame the second, and the second frame hits
            // the destroyed copy. The error is stored in the task and thrown again when the result
            // is read.
            Step(2);
            ASSERT_TRUE(build.IsFaulted());
            EXPECT_ANY_THROW(build.Result());
        } else {
            EXPECT_ANY_THROW(spawner.SpawnElement());
        }
        // Both taken coins are parked again, after the one that was left.
        ASSERT_EQ(Parked(coin), 3u);
        EXPECT_EQ(provider.ObjectPool().at(&coin)[1].Get(), c0.Get());
        EXPECT_EQ(provider.ObjectPool().at(&coin)[2].Get(), c1.Get());
        EXPECT_EQ(c0->transform()->position(), kPark);
        EXPECT_EQ(c1->transform()->position(), kPark);
    }
}

TEST_F(CoinsTest, ARowNeedsAPooledTemplateOnlyWhenItHasCoins) {
    const Engine::Template& gem = LoadTemplate("Gem.json");  // no pool made
    MoneyDataSpawner unpooled(Record(gem, {0, 0, 0}, 3), 0, 1.5f);
    // A template without a pool and a record without a template are separate errors, so the two
    // throws are checked by type.
    EXPECT_THROW(unpooled.SpawnElement(), TulverminkRemaster::Services::MissingPoolError);
    // A default record has no template but asks for no coins either, so nothing is looked up and
    // the row is simply empty. Asking for 2 coins with the same missing template has to throw.
    MoneyDataSpawner none(MoneySpawnData{}, 0, 1.5f);
    EXPECT_TRUE(none.SpawnElement()->SpawnedObjects().empty());
    MoneySpawnData wantsCoins;
    wantsCoins.LineerAmount = 2;
    MoneyDataSpawner broken(wantsCoins, 0, 1.5f);
    EXPECT_THROW(broken.SpawnElement(), std::invalid_argument);
}

}  // namespace
