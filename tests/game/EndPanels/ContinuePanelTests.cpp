#include "AdTestSupport.h"
#include "EndPanelsTest.h"

namespace EndPanelsTests {
namespace {

using ContinuePanelTest = EndPanelsTest;

// The price grows with every continue; a balance equal to the price pays, one coin short does
// nothing and the countdown runs on.
TEST_F(ContinuePanelTest, PriceGrowsWithContinuesAndOnlyACoveringBalancePays) {
    struct Case {
        int continued;
        int balance;
        int price;
        bool pays;
    };
    const Case cases[] = {
        {0, 100, 100, true}, {1, 200, 200, true}, {2, 300, 300, true},
        {0, 99, 100, false}, {2, 299, 300, false}, {1, 1000, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("continued " + std::to_string(c.continued) + " balance " + std::to_string(c.balance));
        journal.clear();
        game->SetContinuedAmount(c.continued);
        player->SetCoin(c.balance);
        OpenContinuePanel();
        Step(2);
        EXPECT_EQ(PayButton()->gameObject()->activeInHierarchy(), true);
        EXPECT_EQ(continuePanel->PurchaseButtonGem()->transform()->Find("CoinStyle")->Find("CoinStylePrice")
                      ->gameObject()->GetComponent<Engine::Text>()->text(),
                  std::to_string(c.price));
        const float barBefore = continuePanel->ContinueTimer()->value();
        ASSERT_TRUE(Click(PayButton()));
        Step(3);
        if (c.pays) {
            EXPECT_EQ(Balance(), c.balance - c.price);
            EXPECT_EQ(game->ContinuedAmount(), c.continued + 1);
            EXPECT_EQ(Count("MoneySpend 0 " + std::to_string(c.price)), 1);
            EXPECT_EQ(Count("GameContinuedAfterDead"), 1);
            EXPECT_FALSE(IsOpen(continuePanel));
        } else {
            EXPECT_EQ(Balance(), c.balance);
            EXPECT_EQ(game->ContinuedAmount(), c.continued);
            EXPECT_TRUE(journal.empty());
            EXPECT_TRUE(IsOpen(continuePanel));
            EXPECT_TRUE(continuePanel->IsCountdownActive());
            EXPECT_LT(continuePanel->ContinueTimer()->value(), barBefore);
            manager->HidePanel(*continuePanel, {}, true);
        }
    }
}

// After a continue by payment or by ad the run resumes in this order, the count rising first.
TEST_F(ContinuePanelTest, AContinueRunsItsStepsInOrderOnceTheHideHasFinished) {
    struct Case {
        const char* name;
        bool byAd;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"pay", false,
         {"MoneySpend 0 100", "GameContinuedAfterDead continued=1 mapContinued=0",
          "ShowGameplayPanel mapContinued=1 heal=0 money=1"}},
        {"ad", true,
         {"AdWatched", "GameContinuedAfterDead continued=1 mapContinued=0",
          "ShowGameplayPanel mapContinued=1 heal=0 money=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        continuePanel->SetAnimation(slow);
        healPanel->SetAnimation(slow);
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
        player->SetCoin(150);
        OpenContinuePanel();
        ASSERT_TRUE(StepUntil([&] { return continuePanel->IsCountdownActive(); }));
        if (c.byAd) {
            ASSERT_TRUE(Click(continuePanel->ContinueWithAdButton()));
            EXPECT_FALSE(continuePanel->IsCountdownActive());
            Step(5);
            EXPECT_TRUE(IsOpen(continuePanel));
            EXPECT_EQ(game->ContinuedAmount(), 0);
            TestSupport::CloseAd();
        } else {
            ASSERT_TRUE(Click(PayButton()));
        }
        // The count rises at once; everything else waits for the hide.
        EXPECT_EQ(game->ContinuedAmount(), 1);
        EXPECT_EQ(Count("GameContinuedAfterDead"), 0);
        ASSERT_TRUE(StepUntil([&] { return Count("ShowGameplayPanel") == 1; }));
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(Balance(), c.byAd ? 150 : 50);
        // The flash is shown white and closing; the money bar has gone.
        EXPECT_EQ(healPanel->HealImage()->color(), Engine::Color(1, 1, 1, 1));
        EXPECT_TRUE(healPanel->gameObject()->activeSelf());
        EXPECT_FALSE(money->gameObject()->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return !healPanel->gameObject()->activeSelf(); }, 10));
        EXPECT_EQ(healPanel->transform()->parent(), parents.inactivePanels->transform());
        EXPECT_EQ(continuePanel->transform()->parent(), parents.inactivePopups->transform());
        // A payment does not refresh the bar: it still shows the balance before it.
        EXPECT_EQ(money->CoinText()->text(), "150");
        EXPECT_EQ(runPanels.Count("ShowGameplayPanel"), 1);
    }
}

// One decision per opening while the controls stay live during the close.
TEST_F(ContinuePanelTest, EachOpeningTakesOneDecision) {
    struct Case {
        const char* name;
        bool countdownFirst;  // else the first decision is a payment
        const char* second;   // "pay" or "ad"
    };
    const Case cases[] = {
        {"pay then pay", false, "pay"},
        {"pay then ad", false, "ad"},
        {"countdown then pay", true, "pay"},
        {"countdown then ad", true, "ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        continuePanel->SetAnimation(slow);
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
        player->SetCoin(500);
        OpenContinuePanel();
        ASSERT_TRUE(StepUntil([&] { return continuePanel->IsCountdownActive(); }));
        if (c.countdownFirst) {
            // The countdown runs out; the panel is now closing, its buttons still live.
            ASSERT_TRUE(StepUntil([&] { return continuePanel->HasDecided(); }, 200));
        } else {
            ASSERT_TRUE(Click(PayButton()));
        }
        ASSERT_TRUE(IsOpen(continuePanel));
        Engine::Button* second = std::string(c.second) == "pay" ? PayButton() : continuePanel->ContinueWithAdButton();
        EXPECT_TRUE(Click(second));
        Step(10);
        TestSupport::CloseAd();
        Step(10);
        EXPECT_EQ(Balance(), c.countdownFirst ? 500 : 400);
        EXPECT_EQ(Count("MoneySpend"), c.countdownFirst ? 0 : 1);
        EXPECT_EQ(Count("GameContinuedAfterDead"), c.countdownFirst ? 0 : 1);
        EXPECT_EQ(Count("AdWatched"), 0);
        EXPECT_EQ(Engine::Ads::AdSdkDriver::ShowCount(), 0);
        EXPECT_EQ(game->ContinuedAmount(), c.countdownFirst ? 0 : 1);
        EXPECT_EQ(Count("GameEnded"), c.countdownFirst ? 1 : 0);
        EXPECT_EQ(IsOpen(deadPanel), c.countdownFirst);
    }
}

// Without an ad that can be shown now the ad button goes and the countdown runs on; only a
// showable ad stops it.
TEST_F(ContinuePanelTest, AnAdClickWithoutAShowableAdLeavesTheCountdownRunning) {
    enum class Ads { Gone, NotReady, Ready };
    for (Ads state : {Ads::Gone, Ads::NotReady, Ads::Ready}) {
        SCOPED_TRACE(static_cast<int>(state));
        Restart();
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
        OpenContinuePanel();
        Step(2);
        ASSERT_TRUE(continuePanel->ContinueWithAdButton()->gameObject()->activeSelf());
        ASSERT_TRUE(continuePanel->IsCountdownActive());
        if (state == Ads::Gone) ads.reset();
        if (state == Ads::NotReady) ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, false));
        ASSERT_TRUE(Click(continuePanel->ContinueWithAdButton()));
        const float bar = continuePanel->ContinueTimer()->value();
        Step(5);
        if (state == Ads::Ready) {
            EXPECT_FALSE(continuePanel->IsCountdownActive());
            EXPECT_FLOAT_EQ(continuePanel->ContinueTimer()->value(), bar);
            EXPECT_EQ(Engine::Ads::AdSdkDriver::ShowCount(), 1);
            EXPECT_TRUE(Engine::Ads::AdSdkDriver::ScreenShown());
        } else {
            EXPECT_FALSE(continuePanel->ContinueWithAdButton()->gameObject()->activeSelf());
            EXPECT_TRUE(continuePanel->IsCountdownActive());
            EXPECT_LT(continuePanel->ContinueTimer()->value(), bar);
            if (ads) {
                EXPECT_EQ(Engine::Ads::AdSdkDriver::ShowCount() + TestSupport::AdEventCount(), 0);
            }
            // The payment is still the way on.
            player->SetCoin(100);
            ASSERT_TRUE(Click(PayButton()));
            Step(2);
            EXPECT_EQ(Balance(), 0);
            EXPECT_EQ(Count("GameContinuedAfterDead"), 1);
        }
    }
}

// The countdown starts only once the panel has opened, with the record's length; at its end the
// continue panel closes before the end-of-run panel opens.
TEST_F(ContinuePanelTest, TheCountdownStartsAtOpenedAndEndsTheRun) {
    for (float timer : {3.0f, 1.0f}) {
        SCOPED_TRACE(timer);
        Restart();
        TulverminkRemaster::GlobalData::LoadAndInitialize(
            R"({"_continueAmount":100,"_continuePanelTimer":)" + std::to_string(timer) + "}", "test");
        continuePanel->SetAnimation(slow);
        GameEvents::GameEnded.Subscribe([this] {
            journal.push_back("continue hides=" + std::to_string(slow->hides) +
                              " pending=" + std::to_string(slow->PendingCount()));
        });
        OpenContinuePanel();
        Step(1);
        EXPECT_FALSE(continuePanel->IsCountdownActive());
        EXPECT_FLOAT_EQ(continuePanel->ContinueTimer()->value(), 1.0f);
        ASSERT_TRUE(StepUntil([&] { return continuePanel->IsCountdownActive(); }, 10));
        int frames = 0;
        while (continuePanel->IsCountdownActive() && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, timer, 2.0f / 60.0f);
        EXPECT_FLOAT_EQ(continuePanel->ContinueTimer()->value(), 0.0f);
        EXPECT_FALSE(IsOpen(deadPanel));
        ASSERT_TRUE(StepUntil([&] { return IsOpen(deadPanel); }, 10));
        EXPECT_EQ(journal, (std::vector<std::string>{"GameEnded", "continue hides=1 pending=0"}));
        EXPECT_FALSE(IsOpen(continuePanel));
    }
}

// An ad asked for while the panel still opens sets the decision, so the opening starts no
// countdown; the ad screen then covers the payment.
TEST_F(ContinuePanelTest, AnAdAskedForDuringTheOpeningStartsNoCountdown) {
    continuePanel->SetAnimation(slow);
    ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
    player->SetCoin(300);
    OpenContinuePanel();
    ASSERT_TRUE(Click(continuePanel->ContinueWithAdButton()));
    Step(10);
    EXPECT_FALSE(continuePanel->IsCountdownActive());
    EXPECT_FLOAT_EQ(continuePanel->ContinueTimer()->value(), 1.0f);
    EXPECT_FALSE(Click(PayButton()));  // the ad screen is over it
    EXPECT_EQ(Balance(), 300);
    TestSupport::CloseAd();
    ASSERT_TRUE(StepUntil([&] { return Count("GameContinuedAfterDead") == 1; }, 10));
    EXPECT_EQ(journal.front(), "AdWatched");
    EXPECT_EQ(Balance(), 300);
}

// An ad that closes after its opening was ended (the long-absence path hides the panel at once)
// continues nothing.
TEST_F(ContinuePanelTest, AnAdClosingAfterItsOpeningEndedChangesNothing) {
    ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
    OpenContinuePanel();
    Step(2);
    ASSERT_TRUE(Click(continuePanel->ContinueWithAdButton()));
    manager->HidePanel(*continuePanel, {}, true);
    ASSERT_TRUE(UI::DeadPanel::ShowOnTop());
    TestSupport::CloseAd();
    Step(5);
    EXPECT_EQ(Count("AdWatched"), 0);
    EXPECT_EQ(Count("GameContinuedAfterDead"), 0);
    EXPECT_EQ(game->ContinuedAmount(), 0);
    EXPECT_TRUE(IsOpen(deadPanel));
}

// The record: reports for each missing input in order; without the game data or the run
// controller it offers only the countdown.
TEST_F(ContinuePanelTest, TheRecordReportsMissingInputsAndFallsBackWithoutGameDataOrController) {
    struct Case {
        const char* name;
        bool globalData, admob, gameManager, adReady;
        std::vector<std::string> reports;
        bool ad, pay;
        float timer;
        int price;
    };
    const std::string g = "GlobalData is null in ContinuePanelDataGenerator";
    const std::string a = "AdmobService is null in ContinuePanelDataGenerator";
    const std::string m = "GameManager is null in ContinuePanelDataGenerator";
    const Case cases[] = {
        {"all, ad ready", true, true, true, true, {}, true, true, 7.5f, 300},
        {"all, no ad", true, true, true, false, {}, false, true, 7.5f, 300},
        {"no ad service", true, false, true, false, {a}, false, true, 7.5f, 300},
        {"no game data", false, true, true, true, {g}, false, false, 3.0f, 0},
        {"no controller", true, true, false, true, {m}, false, false, 3.0f, 0},
        {"nothing", false, false, false, false, {g, a, m}, false, false, 3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        TulverminkRemaster::GlobalData::LoadAndInitialize(
            R"({"_continueWithMoney":1,"_continueAmount":150,"_continuePanelTimer":7.5})", "test");
        game->SetContinuedAmount(1);
        ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, c.adReady));
        if (!c.globalData) {
            // The only way to drop the registered game data; the run controller is made again and the
            // ad service, which the reset also let go, registered again.
            Engine::Application::ResetForTests();
            game = Engine::GameObject::Create("Run")->AddComponent<TulverminkRemaster::Gameplay::GameManager>();
            TulverminkRemaster::Gameplay::GameManager::SetInstance(game);
            ads->Initialize();
            game->SetContinuedAmount(1);
        }
        Engine::CrashReporter::Clear();
        if (!c.admob) ads.reset();
        if (!c.gameManager) TulverminkRemaster::Gameplay::GameManager::SetInstance(nullptr);
        const UI::ContinuePanelData data = continueGenerator.GenerateData();
        EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), c.reports);
        EXPECT_EQ(data.IsAdAvailable, c.ad);
        EXPECT_EQ(data.IsGemAvailable, c.pay);
        EXPECT_FLOAT_EQ(data.ContinueTimer, c.timer);
        EXPECT_EQ(data.ContinueWithMoney, c.pay ? BuyType::Gem : BuyType::Coin);
        EXPECT_EQ(data.ContinueAmount, c.price);
    }
}

// With no run controller the panel shows neither way on and only counts down into the end.
TEST_F(ContinuePanelTest, AFallbackRecordOnlyCountsDownIntoTheEndOfTheRun) {
    ASSERT_TRUE(TestSupport::SetRewardedAdReady(*ads, true));
    TulverminkRemaster::Gameplay::GameManager::SetInstance(nullptr);
    OpenContinuePanel();
    Step(1);
    EXPECT_FALSE(continuePanel->ContinueWithAdButton()->gameObject()->activeSelf());
    EXPECT_FALSE(continuePanel->PurchaseButtonGem()->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return IsOpen(deadPanel); }, 3 * 60 + 10));
    EXPECT_GE(Engine::Time::time(), 3.0f);
    EXPECT_EQ(Count("GameEnded"), 1);
}

}  // namespace
}  // namespace EndPanelsTests
