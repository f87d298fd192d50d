/*
 * Fixture and sample builders for tests that run a player data controller against a preference
 * store in a temporary folder. SetUp pins the engine clock to kNow and initialises the manager,
 * after which a test drives the controller and inspects the recorded remote steps or the stored
 * text. StoreRecord and Stored go round the controller, so the persisted record can be planted
 * beforehand and checked independently.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "EngineTest.h"
#include "PersistantKeys.h"
#include "RecordingRemoteSteps.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Player/Data/RecordText.h"
#include "Services/Player/PlayerDataController.h"
#include "StorageTempFolder.h"
#include "engine/core/Time.h"
#include "engine/storage/DateTime.h"
#include "engine/storage/PreferenceStore.h"

namespace PlayerDataTests {

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Data::PlayerData;
using Data::RecordText;
using Data::ScoreData;
using Kind = TestSupport::RecordingRemoteSteps::Kind;

constexpr std::int64_t kSecond = Engine::DateTime::TicksPerSecond;
constexpr std::int64_t kDay = 86'400 * kSecond;
// A fixed "now" well inside the Unix era.
constexpr std::int64_t kNow = Engine::DateTime::UnixEpochTicks + 1'700'000'000LL * kSecond;

inline const std::string kFreshRecord =
    R"({"token":"","version":0,"username":"","name":"","surname":"","coin":0,"gem":0,"selectedCharacter":1,)"
    R"("purchasedNonConsumableItems":[1,9],"authData":{"email":"","password":""},)"
    R"("eventScoreData":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},)"
    R"("allTimeScoreData":{"score":0,"date":0,"collectedCoins":0,"collectedGems":0,"movements":0},"selectedMap":9})";

// Gems and movements are derived from the score, so 100 gives 100 % 7 = 2 gems and 100 % 11 = 1
// movement.
inline ScoreData Score(int score, std::int64_t ticks, int coins = 0) {
    ScoreData s;
    s.SetScore(score);
    s.SetDate(Engine::DateTime::FromTicks(ticks));
    s.SetCollectedCoin(coins);
    s.SetCollectedGem(score % 7);
    s.SetMovements(score % 11);
    return s;
}

inline Data::CurrentEvent Event(std::int64_t start, std::int64_t end, const char* id = "week-1") {
    Data::CurrentEvent e;
    e.SetId(id);
    e.SetStartDate(Engine::DateTime::FromTicks(start));
    e.SetEndDate(Engine::DateTime::FromTicks(end));
    return e;
}

// A store on a temp folder with its manager initialised, a recording stand-in for the remote
// steps, a controller over them, and a clock that stands still at kNow.
class PlayerDataTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        TestSupport::EngineTest::SetUp();
        clock.SetUtcTicks(kNow);
        // The engine gets a pointer to a member of this fixture, which is why TearDown takes it
        // back before the object is destroyed.
        Engine::Time::SetClock(&clock);
        manager->Initialize("en");
    }
    void TearDown() override {
        Engine::Time::SetClock(nullptr);
        TestSupport::EngineTest::TearDown();
    }

    // The record as the store holds it, read past the controller.
    PlayerData Stored() const {
        const auto read = RecordText::Read<PlayerData>(store->GetString(PersistantKeys::LocalPlayer));
        EXPECT_EQ(read.status, Data::RecordTextStatus::Read);
        // EXPECT_EQ does not stop the function, so an unreadable or empty text falls back to a
        // default record here instead of dereferencing nothing.
        return read.record.value_or(PlayerData{});
    }
    void StoreRecord(const PlayerData& record) { manager->SaveLocalPlayerRecord(record); }

    Engine::ManualClock clock;
    TestSupport::StorageTempFolder temp;
    // Declaration order matters from here: the store needs the folder's path, the manager needs
    // the store, and destruction runs in reverse.
    std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(temp.Path());
    std::unique_ptr<LocalPersistentDataManager> manager = std::make_unique<LocalPersistentDataManager>(*store);
    // Shared with the controller, so a test can look at the same recorder the controller was
    // given.
    std::shared_ptr<TestSupport::RecordingRemoteSteps> steps = std::make_shared<TestSupport::RecordingRemoteSteps>();
    std::unique_ptr<PlayerDataController> controller = std::make_unique<PlayerDataController>(steps);
};

}  // namespace PlayerDataTests
