#include "Services/Audio/AudioSettings.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "AdTestSupport.h"
#include <string>
#include <vector>

#include "Gameplay/Character/CharacterCollectableManager.h"
#include "Gameplay/Character/CharacterEvents.h"
#include "Gameplay/Character/CharacterInputManager.h"
#include "Gameplay/Character/CharacterManager.h"
#include "Gameplay/Character/Movement/CharacterFlyMovement.h"
#include "Gameplay/Character/Movement/CharacterGroundMovement.h"
#include "Gameplay/ScoreManager.h"
#include "WholeRunTest.h"
#include "engine/ui/Slider.h"

namespace WholeRunTests {
namespace {

using namespace TulverminkRemaster;
using Engine::KeyCode;
namespace Ch = TulverminkRemaster::Gameplay::Character;

constexpr const char* kBarrier = "templates/obstacles/Barrier.json";

class WholeRunTest : public TestSupport::WholeRunTest {
protected:
    // One 40-unit section, repeated: a power pick-up, a row of five coins and a gem in the middle
    // lane, and a barrier in the right lane. Staying in the middle collects; moving right dies.
    static std::string CollectingSection() {
        const std::string obstacles =
            ObstacleEntry(1, "templates/pickups/PowerUp.json", 0, 5) + ", " + ObstacleEntry(2, kBarrier, 1, 30);
        const std::string moneys = MoneyEntry(3, "templates/coins/Coin.json", 0, 12, 5) + ", " +
                                   MoneyEntry(4, "templates/coins/Gem.json", 0, 24, 1);
        return Section(8, obstacles, moneys);
    }

    void StartWholeRun(int storedCoins) {
        StartServices(/*tutorialDone=*/true, storedCoins);
        // Every section keeps its power pick-up and its gem.
        PatchGlobalData("_chanceOfPowerUp", 1.0);
        PatchGlobalData("_chanceOfGem", 1.0);
        UseTestMap(CollectingSection());
        StartRun();
        // The run cleared the character's events as it started; count deaths from here.
        Ch::CharacterEvents::CharacterDead.Subscribe(*scene.run, [this] { ++deaths; });
    }

    int Lane() const { return scene.rig.manager->CurrentLane(); }

    // Moves into the right lane a safe way before its next barrier, so the hit is a front hit.
    void SteerIntoTheBarrierLane() {
        ASSERT_TRUE(StepUntil(
            [&] {
                const std::vector<float> ahead = ObstaclesAhead("Barrier", 1);
                return !ahead.empty() && ahead.front() - Position().z > 12 && ahead.front() - Position().z < 30;
            },
            10));
        Swipe({80, 0});
        Step(20);
        ASSERT_EQ(Lane(), 1);
    }

    int deaths = 0;
};

TEST_F(WholeRunTest, ARunCollectsFliesDiesContinuesTwiceAndItsEndIsStoredForTheNextProcess) {
    StartWholeRun(300);
    const nlohmann::json before = ReadBackRecord();
    ASSERT_EQ(before["coin"], 300);
    ASSERT_EQ(before["selectedCharacter"], 1);
    const int versionBefore = before["version"];
    const int gemsBefore = before["gem"];
    ASSERT_FALSE(scene.rig.inputManager->IsPaused()) << "the tutorial is done, the player steers";
    ASSERT_TRUE(IsOpen(UI::GameplayPanel::Instance()));

    // Two lane changes by swipe, back to the middle lane.
    Swipe({-80, 0});
    Step(20);
    EXPECT_EQ(Lane(), -1);
    Swipe({80, 0});
    Step(20);
    EXPECT_EQ(Lane(), 0);

    // Three pick-ups fill the charge; the coins collected meanwhile show on the HUD.
    auto* collectables = scene.rig.collectables;
    ASSERT_TRUE(StepUntil([&] { return collectables->IsPowerUpActive; }, 30));
    EXPECT_EQ(collectables->CollectedPowerUps, 3);
    EXPECT_GE(collectables->CollectedCoins, 10);
    EXPECT_GE(collectables->CollectedGem, 2);
    Step(60);
    EXPECT_EQ(HudCoinText(), std::to_string(collectables->CollectedCoins));
    EXPECT_FLOAT_EQ(UI::GameplayPanel::Instance()->PowerUpSlider()->value(), 1.0f) << "the HUD shows a full charge";

    // F fires the flight; it lands and its protection ends.
    const int coinsBeforeFlight = collectables->CollectedCoins;
    Press(KeyCode::F);
    Step();
    EXPECT_EQ(Mover(), scene.rig.flyMovement);
    EXPECT_FALSE(collectables->IsPowerUpActive) << "the flight spent the charge";
    EXPECT_TRUE(UI::GameplayPanel::Instance()->IsPowerUpUsing());
    ASSERT_TRUE(StepUntil([&] { return Mover() == scene.rig.groundMovement; }, 8));
    ASSERT_TRUE(StepUntil([&] { return !scene.rig.manager->CharacterInvisibleForObstacles(); }, 4));
    EXPECT_GT(collectables->CollectedCoins, coinsBeforeFlight) << "the trail's coins were collected in flight";
    EXPECT_EQ(deaths, 0);

    // A front hit kills and the continue offer opens at 100.
    SteerIntoTheBarrierLane();
    ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 10));
    EXPECT_EQ(deaths, 1);
    {
        // Start-up's audio manager heard the run: coins, and the death once, at the stored volume.
        const auto* sounds = Services::AudioSettings::Instance();
        int deadPlays = 0, coinPlays = 0;
        for (const auto& play : Engine::Audio::Recorder().Plays()) {
            if (play.clip == sounds->CharacterDead().get()) {
                ++deadPlays;
                EXPECT_FLOAT_EQ(play.volume, 1.0f);
            }
            if (play.clip == sounds->CoinMusic().get()) ++coinPlays;
        }
        EXPECT_EQ(deadPlays, 1);
        EXPECT_GT(coinPlays, 0);
    }
    EXPECT_EQ(PayPrice(), "100");
    ASSERT_TRUE(Click(PayButton()));
    EXPECT_EQ(player->GetCoin(), 200);
    ASSERT_TRUE(StepUntil([&] { return !IsOpen(UI::ContinuePanel::Instance()); }, 2));
    Step(5);
    EXPECT_TRUE(IsOpen(UI::GameplayPanel::Instance()));
    EXPECT_TRUE(UI::GameplayPanel::Instance()->PauseButton()->IsInteractable());
    EXPECT_FALSE(scene.rig.manager->CharacterDead());

    EXPECT_FALSE(IsOpen(UI::DeadPanel::Instance()));

    // The continue asked for a new ad, which loads meanwhile. Protected for a while, then the next
    // barrier in the lane kills again: the offer shows the ad button, and the ad continues.
    ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 15));
    EXPECT_TRUE(Services::AdmobService::Instance()->IsRewardedAdReady());
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(PayPrice(), "200");
    ASSERT_TRUE(Click(UI::ContinuePanel::Instance()->ContinueWithAdButton()));
    EXPECT_EQ(EventCount("AdWatched"), 0) << "nothing is granted before the ad closes";
    EXPECT_TRUE(Engine::Ads::AdSdkDriver::ScreenShown());
    ASSERT_TRUE(TestSupport::CloseAd());
    ASSERT_TRUE(StepUntil([&] { return !IsOpen(UI::ContinuePanel::Instance()); }, 2));
    EXPECT_EQ(player->GetCoin(), 200) << "the ad costs nothing";
    EXPECT_EQ(Engine::Ads::AdSdkDriver::ShowCount(), 1);

    // The third death: the countdown runs out into the end-of-run panel.
    ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 15));
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(PayPrice(), "300");
    const float scoreAtDeath = static_cast<float>(scene.score->Score());
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UI::DeadPanel::Instance()); }, 5));
    EXPECT_FALSE(IsOpen(UI::ContinuePanel::Instance()));
    Step(5 * 60);  // the count-ups finish
    const int runCoins = collectables->CollectedCoins;
    const int runGems = collectables->CollectedGem;
    const int score = scene.score->Score();
    EXPECT_EQ(static_cast<float>(score), scoreAtDeath) << "the score stands still once the run is over";
    EXPECT_GT(score, 0);
    EXPECT_EQ(UI::DeadPanel::Instance()->CoinText()->text(), "+" + std::to_string(runCoins));
    EXPECT_EQ(UI::DeadPanel::Instance()->GemText()->text(), "+" + std::to_string(runGems));
    EXPECT_EQ(deaths, 3);

    const std::vector<std::string> expectedEvents = {
        "GameStarted", "MoneySpend 0 100", "GameContinuedAfterDead", "AdWatched", "GameContinuedAfterDead",
        "GameEnded"};
    EXPECT_EQ(events, expectedEvents);
    const std::vector<std::string> expectedDesign = {"Classic Road:GameStarted", "Classic Road:MapContinued",
                                                     "Classic Road:MapContinued", "Classic Road:GameEnded"};
    ASSERT_EQ(DesignEventNames(), expectedDesign);
    EXPECT_EQ(Engine::Analytics::DesignEvents().back().value, std::optional<double>(score));

    // The remote steps of the run, in order, with the values as saved.
    const std::vector<Kind> expectedSteps = {Kind::FetchCurrentEvent, Kind::SetCoin,           Kind::SetCoin,
                                             Kind::SetGem,            Kind::FetchCurrentEvent, Kind::SetHighScore};
    ASSERT_EQ(remoteSteps->Kinds(), expectedSteps);
    const auto& steps = remoteSteps->Steps();
    EXPECT_EQ(steps[1].value, 200);
    EXPECT_EQ(steps[2].value, 200 + runCoins);
    EXPECT_EQ(steps[3].value, gemsBefore + runGems);
    EXPECT_EQ(steps[5].value, score);
    EXPECT_EQ(steps[5].snapshot->Version(), versionBefore + 4);

    // A new store on the same folder reads the run's end back.
    const nlohmann::json after = ReadBackRecord();
    EXPECT_EQ(after["coin"], 300 - 100 + runCoins);
    EXPECT_EQ(after["gem"], gemsBefore + runGems);
    EXPECT_EQ(after["version"], versionBefore + 4) << "payment, coins, gems and the new best";
    EXPECT_EQ(after["allTimeScoreData"]["score"], score);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(WholeRunTest, TheSixthDeathWithFiveContinuesEndsTheRunAndEachContinueCostsMore) {
    StartWholeRun(1500);  // enough for 100 + 200 + 300 + 400 + 500
    Step(20);
    SteerIntoTheBarrierLane();

    for (int paid = 0; paid < 5; ++paid) {
        SCOPED_TRACE("continue " + std::to_string(paid + 1));
        ASSERT_TRUE(StepUntil([&] { return ContinueOffered(); }, 15));
        EXPECT_EQ(deaths, paid + 1);
        EXPECT_EQ(scene.gameManager->ContinuedAmount(), paid);
        const int price = 100 * (paid + 1);
        EXPECT_EQ(PayPrice(), std::to_string(price));
        const int balance = player->GetCoin();
        ASSERT_TRUE(Click(PayButton()));
        EXPECT_EQ(player->GetCoin(), balance - price);
        ASSERT_TRUE(StepUntil([&] { return !IsOpen(UI::ContinuePanel::Instance()); }, 2));
    }
    EXPECT_EQ(player->GetCoin(), 0);

    // The sixth death goes straight to the end of the run.
    ASSERT_TRUE(StepUntil([&] { return deaths == 6; }, 15));
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UI::DeadPanel::Instance()); }, 5));
    EXPECT_FALSE(IsOpen(UI::ContinuePanel::Instance()));
    EXPECT_EQ(scene.gameManager->ContinuedAmount(), 5);
    Step(5 * 60);
    EXPECT_EQ(EventCount("GameContinuedAfterDead"), 5);
    EXPECT_EQ(EventCount("GameEnded"), 1);
    const std::vector<std::string> spends = {"MoneySpend 0 100", "MoneySpend 0 200", "MoneySpend 0 300",
                                             "MoneySpend 0 400", "MoneySpend 0 500"};
    std::vector<std::string> seen;
    for (const std::string& e : events)
        if (e.rfind("MoneySpend", 0) == 0) seen.push_back(e);
    EXPECT_EQ(seen, spends);
    EXPECT_EQ(ReadBackRecord()["coin"], scene.rig.collectables->CollectedCoins);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace WholeRunTests
