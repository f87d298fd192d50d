#include "AdTestSupport.h"
#include "EndPanelsTest.h"

namespace EndPanelsTests {
namespace {

using DeadPanelTest = EndPanelsTest;

// Wraps the amounts in a run result, so the optional in the record is filled even when they are
// zero. That is what separates a run worth nothing from a record without a result, which credits
// nothing.
UI::DeadPanelData RunRecord(int score, int coins, int gems, bool adAvailable) {
    UI::DeadPanelData data;
    data.AdAvailable = adAvailable;
    Services::Data::ScoreResData result;
    result.SetScore(score);
    result.SetCollectedCoin(coins);
    result.SetCollectedGem(gems);
    data.ScoreResData = result;
    return data;
}

// Filling the panel credits the run once, in order, refreshes the bar and ends the run; the
// texts start at "0" and count up to the results, with "+" on coins and gems.
TEST_F(DeadPanelTest, TheEndOfARunCreditsOnceAndCountsUpFromZero) {
    struct Case {
        int score, coins, gems;
        const char* scoreText;
        const char* coinText;
        const char* gemText;
    };
    const Case cases[] = {
        {1234, 7, 2, "1234", "+7", "+2"},
        {0, 0, 0, "0", "+0", "+0"},
        {98765, 250, 0, "98765", "+250", "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreText);
        Restart();
        player->SetCoin(40);
        player->SetGem(3);
        manager->ShowMoneyPanel(moneyGenerator.GenerateData());
        // Taken after the starting balance is set, so whatever the seeding recorded stays out of
        // the comparison below.
        const size_t stepsBefore = remoteSteps->Steps().size();
        // The fixture subscribed its own GameEnded handler in SetUp, so this one runs second and
        // its line lands after "GameEnded" in the journal. It captures the texts at the moment of
        // the event, which a check after the opening call could not pin down.
        GameEvents::GameEnded.Subscribe([this] {
            journal.push_back("texts " + deadPanel->ScoreText()->text() + " " + deadPanel->CoinText()->text() + " " +
                              deadPanel->GemText()->text() + " bar " + money->CoinText()->text() + " " +
                              money->GemText()->text());
        });
        // No frame is stepped between this call and the balance checks, so the credit has to be
        // complete when the call returns and may not wait for the count-up.
        manager->ShowPanelToTop(*deadPanel, RunRecord(c.score, c.coins, c.gems, false));

        EXPECT_EQ(player->GetCoin(), 40 + c.coins);
        EXPECT_EQ(player->GetGem(), 3 + c.gems);
        std::vector<Kind> kinds;
        for (size_t i = stepsBefore; i < remoteSteps->Steps().size(); ++i) kinds.push_back(remoteSteps->Steps()[i].kind);
        // Guards the two index reads below; a shorter list ends the test here instead of reading
        // past its end.
        ASSERT_GE(kinds.size(), 2u);
        EXPECT_EQ(kinds[0], Kind::SetCoin);
        EXPECT_EQ(kinds[1], Kind::SetGem);
        // A restarted player has a high score of 0, so a run of 0 does not beat it and must send
        // no SetHighScore step, while 1234 sends exactly one.
        const bool newBest = c.score > 0;
        EXPECT_EQ(player->GetHighScore(), c.score);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), Kind::SetHighScore), newBest ? 1 : 0);
        // For the first case this is "47 5": 40 + 7 coins and 3 + 2 gems. The bar must already
        // show the new totals when GameEnded fires, although the panel's own texts still read 0.
        const std::string bar = std::to_string(40 + c.coins) + " " + std::to_string(3 + c.gems);
        EXPECT_EQ(journal, (std::vector<std::string>{"GameEnded", "texts 0 0 0 bar " + bar}));
        ASSERT_FALSE(Engine::Analytics::DesignEvents().empty());
        EXPECT_EQ(Engine::Analytics::DesignEvents().back(),
                  (Engine::Analytics::DesignEvent{":GameEnded", static_cast<double>(c.score)}));

        // One second of frames, enough for the count-up to finish. The checks after it repeat the
        // balance and the event count to show that the animation credits nothing more.
        Step(60);
        EXPECT_EQ(deadPanel->ScoreText()->text(), c.scoreText);
        EXPECT_EQ(deadPanel->CoinText()->text(), c.coinText);
        EXPECT_EQ(deadPanel->GemText()->text(), c.gemText);
        EXPECT_EQ(Count("GameEnded"), 1);
        EXPECT_EQ(player->GetCoin(), 40 + c.coins);
        EXPECT_TRUE(IsOpen(deadPanel));
    }
}

// The blocks pop up one after another; the ad block only when an ad can be shown, and the
// edge parts with the leave buttons come in at the end.
TEST_F(DeadPanelTest, TheBlocksPopUpInOrderAndTheAdBlockOnlyWithAnAd) {
    for (bool adAvailable : {true, false}) {
        SCOPED_TRACE(adAvailable);
        Restart();
        manager->ShowPanelToTop(*deadPanel, RunRecord(500, 5, 1, adAvailable));
        EXPECT_EQ(deadPanel->WatchAdButton()->gameObject()->activeSelf(), adAvailable);
        EXPECT_FALSE(deadPanel->AdWatchedObject()->activeSelf());
        // Remembers the first frame on which a block was active; -1 means it has not appeared,
        // which is also the expected final value for the ad block without an ad.
        struct Seen {
            Engine::GameObject* block;
            int frame = -1;
        };
        Seen seen[] = {{deadPanel->ScoreBlock()}, {deadPanel->CoinBlock()}, {deadPanel->AdBlock()},
                       {deadPanel->GemBlock()}, {deadPanel->EdgeParts()}};
        // Looks before stepping, so frame 0 is the state right after opening, and the score block
        // has to be visible by then.
        for (int frame = 0; frame < 60; ++frame) {
            for (Seen& s : seen)
                if (s.frame < 0 && s.block->activeSelf()) s.frame = frame;
            Step();
        }
        const int score = seen[0].frame, coin = seen[1].frame, ad = seen[2].frame, gem = seen[3].frame,
                  edges = seen[4].frame;
        EXPECT_EQ(score, 0);
        EXPECT_GT(coin, score);
        if (adAvailable) {
            EXPECT_GT(ad, coin);
            EXPECT_GT(gem, ad);
        } else {
            EXPECT_EQ(ad, -1);
            // Without an ad the gem block may lag the coin block by at most the score-to-coin gap
            // plus one frame. If coins appear at frame 12, gems must appear by frame 25.
            EXPECT_GT(gem, coin);
            // One wait between the coin and the gem blocks instead of two.
            EXPECT_LE(gem - coin, coin - score + 1);
        }
        EXPECT_EQ(edges, gem);
        EXPECT_TRUE(Click(deadPanel->PlayAgainButton()));
    }
}

// Each opening leaves once: a double tap or a second leave button switches nothing more, and the
// back button does what the main-menu button does.
TEST_F(DeadPanelTest, TheLeaveButtonsSwitchOncePerOpening) {
    using Target = Services::SceneSwitcher::Target;
    struct Case {
        const char* name;
        std::vector<std::string> clicks;
        Target target;
    };
    const Case cases[] = {
        {"play again twice", {"again", "again"}, Target::Gameplay},
        {"main menu twice", {"menu", "menu"}, Target::MainMenu},
        {"back", {"back"}, Target::MainMenu},
        {"back then play again", {"back", "again"}, Target::MainMenu},
        {"play again then main menu", {"again", "menu", "back"}, Target::Gameplay},
        {"play again then watch ad", {"again", "ad"}, Target::Gameplay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
        manager->ShowPanelToTop(*deadPanel, RunRecord(10, 3, 0, true));
        Step(60);
        for (const std::string& click : c.clicks) {
            Engine::Button* button = click == "again" ? deadPanel->PlayAgainButton()
                                     : click == "menu" ? deadPanel->MainMenuButton()
                                     : click == "back" ? deadPanel->BackButton()
                                                       : deadPanel->WatchAdButton();
            EXPECT_TRUE(Click(button));
        }
        // One switch, under the cover: the second tap never reached the switcher.
        EXPECT_EQ(switcher->SwitchTarget(), c.target);
        EXPECT_EQ(log.Count(Services::SceneSwitcher::kBusyMessage), 0);
        EXPECT_EQ(Engine::Ads::AdSdkDriver::ShowCount(), 0);
    }
    // A new opening may leave again once the earlier switch is over (here it ends once covered,
    // since this scene has no transition controller to load with).
    Step(61);
    ASSERT_FALSE(switcher->IsSwitching());
    manager->ShowPanelToTop(*deadPanel, RunRecord(10, 3, 0, false));
    Step(60);
    EXPECT_TRUE(Click(deadPanel->MainMenuButton()));
    EXPECT_EQ(switcher->SwitchTarget(), Target::MainMenu);
}

// The ad reward pays the run's coins once more and counts the coin text to twice them; gems are
// left alone. An ad closed early counts like a watched one.
TEST_F(DeadPanelTest, TheAdRewardCreditsTheCoinsOnceMore) {
    struct Case {
        int coins;
        int clicks;
        const char* coinText;
    };
    const Case cases[] = {{7, 1, "+14"}, {7, 2, "+14"}, {0, 1, "+0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " clicks " + std::to_string(c.clicks));
        Restart();
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
        player->SetCoin(10);
        manager->ShowMoneyPanel(moneyGenerator.GenerateData());
        manager->ShowPanelToTop(*deadPanel, RunRecord(100, c.coins, 4, true));
        Step(60);
        // The ad screen takes the second tap: nothing beneath it can be pressed.
        for (int i = 0; i < c.clicks; ++i) EXPECT_EQ(Click(deadPanel->WatchAdButton()), i == 0);
        EXPECT_EQ(player->GetCoin(), 10 + c.coins);
        EXPECT_TRUE(TestSupport::CloseAd());
        EXPECT_FALSE(TestSupport::CloseAd());  // a second close has no ad to close
        Step(60);
        EXPECT_EQ(Count("AdWatched"), 1);
        EXPECT_EQ(player->GetCoin(), 10 + 2 * c.coins);
        EXPECT_EQ(player->GetGem(), 4);
        EXPECT_EQ(money->CoinText()->text(), std::to_string(10 + 2 * c.coins));
        EXPECT_EQ(deadPanel->CoinText()->text(), c.coinText);
        EXPECT_EQ(deadPanel->GemText()->text(), "+4");
        EXPECT_FALSE(deadPanel->WatchAdButton()->gameObject()->activeSelf());
        EXPECT_TRUE(deadPanel->AdWatchedObject()->activeSelf());
        EXPECT_EQ(Count("GameEnded"), 1);
    }
}

// A failing analytics send is swallowed; a record without a run result never reaches the player
// record.
TEST_F(DeadPanelTest, AnalyticsFailuresAreSwallowedAndThePlaceholderNeverCredits) {
    Engine::Analytics::SetSendsFail(true);
    player->SetCoin(5);
    manager->ShowPanelToTop(*deadPanel, RunRecord(321, 6, 1, false));
    Step(60);
    EXPECT_EQ(player->GetCoin(), 11);
    EXPECT_EQ(Count("GameEnded"), 1);
    EXPECT_EQ(deadPanel->ScoreText()->text(), "321");
    EXPECT_TRUE(Engine::Analytics::DesignEvents().empty());
    // Sends work again for the second half, which needs a new panel and player as well.
    Engine::Analytics::SetSendsFail(false);

    Restart();
    player->SetCoin(5);
    // Baseline after the coins are set; an unchanged count at the end shows that the placeholder
    // sent no remote step, not even one that leaves the balance as it was.
    const size_t steps = remoteSteps->Steps().size();
    UI::DeadPanelDummyDataGenerator placeholder;
    manager->ShowPanelToTop(*deadPanel, placeholder.GenerateData());
    Step(60);
    EXPECT_EQ(player->GetCoin(), 5);
    EXPECT_EQ(remoteSteps->Steps().size(), steps);
    EXPECT_EQ(Count("GameEnded"), 0);
    EXPECT_TRUE(log.Contains(UI::DeadPanel::kNoRunResultMessage));
    EXPECT_EQ(deadPanel->ScoreText()->text(), "0");
}

// The live record reads the run: collected coins and gems, the UTC time, the ad rule.
TEST_F(DeadPanelTest, TheLiveRecordReadsTheRun) {
    Engine::ManualClock clock;
    clock.SetUtcTicks(638000000000000000LL);
    Engine::Time::SetClock(&clock);
    collectables->CollectedCoins = 12;
    collectables->CollectedGem = 3;
    for (bool ready : {true, false}) {
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, ready));
        const UI::DeadPanelData data = deadGenerator.GenerateData();
        ASSERT_TRUE(data.ScoreResData.has_value());
        EXPECT_EQ(data.ScoreResData->CollectedCoin(), 12);
        EXPECT_EQ(data.ScoreResData->CollectedGem(), 3);
        EXPECT_EQ(data.ScoreResData->Date().Ticks(), 638000000000000000LL);
        EXPECT_EQ(data.AdAvailable, ready);
    }
    ads.reset();
    EXPECT_FALSE(deadGenerator.GenerateData().AdAvailable);
    Engine::Time::SetClock(nullptr);
}

}  // namespace
}  // namespace EndPanelsTests
