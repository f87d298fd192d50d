/*
 * Follows a rewarded ad from the game event that loads it, through showing and closing, to the
 * caller's callback, using a driver that stands in for the player and the ad network. Results are
 * read from the driver's requests, the log, the crash reports and an analytics file in a temporary
 * folder. A test registers settings, initializes a service and raises GameStarted before an ad can
 * become ready. Tests that reset the application have to register again whatever they still need
 * from SetUp.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "GameEvents.h"
#include "General/SingletonRule.h"
#include "Services/Admob/AdmobService.h"
#include "Services/Admob/AdmobSettings.h"
#include "Services/LocalPersistentDataManager.h"
#include "StorageTempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/LocalRecorder.h"
#include "engine/services/ads/AdSdk.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace TulverminkRemaster;
using Engine::Ads::AdSdkDriver;
using Services::AdmobService;
using Services::AdmobSettings;

namespace {

class AdmobServiceTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The recorder writes below this test's own folder, so AdEvents sees no lines of another
        // test.
        Engine::LocalRecorder::SetFolder(folder.Path() / "telemetry");
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        UseSettings(false);
    }
    static void UseSettings(bool testIds) {
        // Some ids carry spaces on purpose, so that trimming shows: "  house-rewarded-1 " must
        // reach the SDK as "house-rewarded-1". The JSON is left open after _useTestIds and closed
        // by the appended "true}" or "false}".
        AdmobSettings::LoadAndInitialize(std::string(R"({"_androidRewardedTestId":"house-test-rewarded-android",
            "_iosRewardedTestId":"house-test-rewarded-ios","_androidAppId":" house-app ","_iosAppId":"house-app",
            "_androidRewardedAdId":"  house-rewarded-1 ","_iosRewardedAdId":"house-rewarded-1","_useTestIds":)") +
                                             (testIds ? "true}" : "false}"),
                                         "test");
    }
    // A store with the player's age, or none given (a child, by the store's rule).
    void UseStore(int age) {
        store = std::make_unique<Engine::PreferenceStore>(folder.Path() / "prefs");
        prefs = std::make_unique<Services::LocalPersistentDataManager>(*store);
        prefs->Initialize("en");
        // For age 0 the helper writes nothing, which stands for a player who has given no age; it
        // does not store a zero.
        if (age > 0) store->SetInt("UserAge", age);
    }
    // Starts a run (which loads an ad) and steps until it can be shown.
    bool RunStartedAndAdLoaded(AdmobService& ads) {
        GameEvents::GameStarted.Invoke();
        // Leaves at the first frame with an ad ready; after 120 steps without one it returns
        // false, so a failed load cannot hang a test.
        for (int i = 0; i < 120 && !ads.IsRewardedAdReady(); ++i) Step();
        return ads.IsRewardedAdReady();
    }
    std::vector<nlohmann::json> AdEvents() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder.Path() / "telemetry" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a broken line parses to a discarded value, which is
            // not an object and is skipped. If the file does not exist, the loop never runs and
            // the list is empty.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("kind", "") == "ad") out.push_back(j);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the preferences and then the store go before the
    // folder that holds their files.
    TestSupport::StorageTempFolder folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::unique_ptr<Services::LocalPersistentDataManager> prefs;
};

TEST_F(AdmobServiceTest, LoadsAtEveryRunStartAndContinueWithTheChildTagFirstAndTheTestIdWhenAsked) {
    UseStore(0);
    // Replaces the settings registered in SetUp, and has to come before the run start, which picks
    // the unit id for the request.
    UseSettings(true);
    AdmobService ads;
    ads.Initialize();
    EXPECT_TRUE(AdSdkDriver::RaisesEventsOnMainThread());
    ASSERT_TRUE(RunStartedAndAdLoaded(ads));
    GameEvents::GameContinuedAfterDead.Invoke();
    EXPECT_FALSE(ads.IsRewardedAdReady()) << "the held ad is replaced by the new load";
    Step(70);
    EXPECT_TRUE(ads.IsRewardedAdReady());
    // One request comes from the run start and one from the continue; both must carry the test id
    // and the child tag.
    const auto requests = AdSdkDriver::Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.unitId, "house-test-rewarded-android");
        EXPECT_TRUE(r.childDirected);
    }
    ads.ShowRewardedAd([] {});
    const auto events = AdEvents();
    // Two ads were loaded but one was shown, so a single event means that loading alone records
    // nothing of this kind.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"], "Show");
    EXPECT_EQ(events[0]["network"], "admob");
    EXPECT_EQ(events[0]["placement"], "house-test-rewarded-android");
    EXPECT_TRUE(log.Contains("Rewarded ad loaded with response : HouseAds sample response for house-test-rewarded-android"));
}

TEST_F(AdmobServiceTest, AnAdultGetsNoChildTagAndTheConfiguredIdTrimmed) {
    UseStore(30);
    AdmobService ads;
    ads.Initialize();
    ASSERT_TRUE(RunStartedAndAdLoaded(ads));
    ASSERT_EQ(AdSdkDriver::Requests().size(), 1u);
    EXPECT_EQ(AdSdkDriver::Requests()[0].unitId, "house-rewarded-1");
    EXPECT_FALSE(AdSdkDriver::Requests()[0].childDirected);
    EXPECT_EQ(AdmobSettings::Instance()->AndroidAppId(), "house-app");
}

TEST_F(AdmobServiceTest, AShowWhileLoadingIsAFailedShowThatNeverCallsBack) {
    AdmobService ads;
    ads.Initialize();
    GameEvents::GameStarted.Invoke();
    int calls = 0;
    // No frame has passed since the run start, so the load is still under way.
    ads.ShowRewardedAd([&] { ++calls; });
    // Long enough for the load to finish, which shows that a refused show is not kept and carried
    // out once the ad arrives.
    Step(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AdSdkDriver::ScreenShown());
    const auto events = AdEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["action"], "FailedShow");
    EXPECT_EQ(events[0]["ad_type"], "RewardedVideo");
}

TEST_F(AdmobServiceTest, TheCallerIsCalledBackOnceInALaterFrameWatchedOrClosedEarly) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        AdmobService ads;
        ads.Initialize();
        ASSERT_TRUE(RunStartedAndAdLoaded(ads));
        int calls = 0;
        log.Clear();
        ads.ShowRewardedAd([&] { ++calls; });
        EXPECT_TRUE(AdSdkDriver::ScreenShown());
        EXPECT_FALSE(ads.IsRewardedAdReady()) << "a shown ad cannot be shown again";
        if (early) {
            ASSERT_TRUE(AdSdkDriver::PressClose());
            EXPECT_EQ(calls, 0) << "never inside the press";
            // PressClose only presses the button; the callback needs this further frame. The other
            // branch needs no extra step, because WatchToEnd returns after the callback has come.
            Step();
        } else {
            // The screen counts unscaled time: a stopped game does not hold it up.
            Engine::Time::SetTimeScale(0.0f);
            ASSERT_TRUE(AdSdkDriver::WatchToEnd());
            Engine::Time::SetTimeScale(1.0f);
        }
        EXPECT_EQ(calls, 1);
        // The callback comes in both cases, while the completion line is logged only for an ad
        // watched to its end.
        EXPECT_EQ(log.Count("Rewarded ad completed"), early ? 0 : 1);
        EXPECT_FALSE(AdSdkDriver::CloseEarly()) << "the screen has gone";
        // Further frames show that the callback is not repeated.
        Step(10);
        EXPECT_EQ(calls, 1);
        // The reset drops the event system and the settings, so both are made again, as in SetUp,
        // for the second pass.
        Engine::Application::ResetForTests();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        UseSettings(false);
    }
}

TEST_F(AdmobServiceTest, TheAdScreenCoversTheLoadingCoverAndTakesEveryTapBeneath) {
    AdmobService ads;
    ads.Initialize();
    ASSERT_TRUE(RunStartedAndAdLoaded(ads));
    Engine::RectTransform* cover = Engine::RectTransform::CreateObject("Cover");
    cover->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(100);
    // Anchors from 0 to 1 with no extra size stretch the cover over its whole parent, so a tap at
    // any point would land on it.
    cover->SetAnchorMin({0, 0});
    cover->SetAnchorMax({1, 1});
    cover->SetSizeDelta({0, 0});
    cover->gameObject()->AddComponent<Engine::Image>()->SetRaycastTarget(true);
    auto* beneath = cover->gameObject()->AddComponent<Engine::Button>();
    int pressed = 0;
    beneath->onClick().AddListener([&] { ++pressed; });
    // Shows first that the button can be pressed with no ad up; otherwise the refused click
    // further down would prove nothing.
    ASSERT_TRUE(Engine::EventSystem::current()->Click(*beneath));
    EXPECT_EQ(pressed, 1);

    ads.ShowRewardedAd([] {});
    // The screen says what it is: a sample, with no advertiser, and how long until the reward.
    std::vector<std::string> labels;
    // The driver exposes the close button, and its parent is taken as the root of the ad screen.
    // The labels are compared in hierarchy order, with the countdown still at its starting 5.
    Engine::Transform* screen = AdSdkDriver::CloseButton()->transform()->parent();
    for (const Engine::Text* t : screen->gameObject()->GetComponentsInChildren<Engine::Text>(true)) labels.push_back(t->text());
    EXPECT_EQ(labels, (std::vector<std::string>{"Sample ad", "Sample ad - no advertiser", "Reward in 5", "X"}));
    EXPECT_FALSE(Engine::EventSystem::current()->Click(*beneath));
    EXPECT_EQ(pressed, 1);
    // Asks the event system directly what lies under a point that the stretched cover also fills.
    EXPECT_NE(Engine::EventSystem::ClickTargetAt({20, 20}), beneath);
    ASSERT_TRUE(AdSdkDriver::CloseEarly());
    EXPECT_TRUE(Engine::EventSystem::current()->Click(*beneath));
}

// Continuing raises the continue event inside the ad's own closed event, which loads the next ad
// and destroys the one being dispatched; the SDK lets go of it only afterwards.
TEST_F(AdmobServiceTest, AContinueInsideTheClosedEventReplacesTheAdSafelyAndCreditsOnce) {
    AdmobService ads;
    ads.Initialize();
    ASSERT_TRUE(RunStartedAndAdLoaded(ads));
    int continues = 0;
    ads.ShowRewardedAd([&] {
        ++continues;
        GameEvents::GameContinuedAfterDead.Invoke();
    });
    // Unlike PressClose, CloseEarly has run the callback by the time it returns, so the count can
    // be checked without another step.
    ASSERT_TRUE(AdSdkDriver::CloseEarly());
    EXPECT_EQ(continues, 1);
    // The first request is from the run start, the second from the continue raised inside the
    // callback.
    EXPECT_EQ(AdSdkDriver::Requests().size(), 2u);
    Step(70);
    ASSERT_TRUE(ads.IsRewardedAdReady());
    // This callback raises no continue event, so it adds 1 to the count and starts no further
    // load.
    ads.ShowRewardedAd([&] { ++continues; });
    ASSERT_TRUE(AdSdkDriver::CloseEarly());
    EXPECT_EQ(continues, 2);
    Step(10);
    EXPECT_EQ(continues, 2);
}

TEST_F(AdmobServiceTest, LoadFailuresAreLoggedAndReportedAndLeaveNoAd) {
    struct Case {
        const char* name;
        const char* settings;
        // False makes the SDK answer that it has no ad. The blank id case keeps it true, so that
        // its failure can come from the id alone.
        bool fill;
        // Expected word for word twice: once in the log and once as the only crash report.
        const char* line;
    } cases[] = {
        {"no fill", R"({"_androidRewardedAdId":"house-rewarded-1"})", false,
         "Rewarded ad failed to load an ad with error : No fill"},
        {"blank id", R"({"_androidRewardedAdId":"   "})", true,
         "Rewarded ad failed to load an ad with error : Invalid ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset application, so the list of reports holds its own failure
        // only. Settings and fill are set after the reset, which would drop them.
        Engine::Application::ResetForTests();
        AdmobSettings::LoadAndInitialize(c.settings, "test");
        AdSdkDriver::SetFill(c.fill);
        AdmobService ads;
        ads.Initialize();
        GameEvents::GameStarted.Invoke();
        Step(70);
        EXPECT_FALSE(ads.IsRewardedAdReady());
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), std::vector<std::string>{c.line});
    }
}

TEST_F(AdmobServiceTest, AdaptersAreReportedWhenTheSdkHasStarted) {
    AdSdkDriver::SetAdapters({{"HouseAds", true}, {"Other", false}});
    AdmobService ads;
    ads.Initialize();
    EXPECT_EQ(log.Count("Admob initializing"), 1);
    // Initialize returns before the SDK has started, so no adapter is named until the next frame.
    EXPECT_FALSE(log.Contains("Adapter: "));
    Step();
    EXPECT_EQ(log.Count("Adapter: HouseAds is initialized."), 1);
    EXPECT_EQ(log.Count("Adapter: Other not ready."), 1);
    // An adapter that is not ready is also sent as a non-fatal report; a ready one is only logged.
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports(), std::vector<std::string>{"Adapter: Other not ready."});
}

TEST_F(AdmobServiceTest, ARerunIsRefusedOnceAndAdsGoOn) {
    AdmobService first;
    first.Initialize();
    AdmobService second;
    second.Initialize();
    EXPECT_EQ(log.Count(General::kDuplicateSingletonMessage), 1);
    EXPECT_EQ(AdmobService::Instance(), &first);
    // The second service is turned away before it reaches the SDK.
    EXPECT_EQ(AdSdkDriver::InitializeCount(), 1);
    ASSERT_TRUE(RunStartedAndAdLoaded(first));
    EXPECT_EQ(AdSdkDriver::Requests().size(), 1u) << "only the first service loads";
}

TEST_F(AdmobServiceTest, WithoutSettingsOrStoreNoAdIsLoadedAndThePlayerCountsAsAChild) {
    Engine::Application::ResetForTests();  // no AdmobSettings, no store
    AdmobService ads;
    ads.Initialize();
    // The tag is already set by Initialize, before any load, and with no store to give an age it
    // falls on the child side.
    EXPECT_TRUE(AdSdkDriver::ChildDirectedTag());
    GameEvents::GameStarted.Invoke();
    GameEvents::GameContinuedAfterDead.Invoke();
    Step(120);
    EXPECT_FALSE(ads.IsRewardedAdReady());
    EXPECT_TRUE(AdSdkDriver::Requests().empty());
    // Two load events were raised, yet the message is logged once.
    EXPECT_EQ(log.Count("AdmobSettings is not registered: no rewarded ad is loaded"), 1);
}

TEST_F(AdmobServiceTest, ALoadedAdExpires) {
    AdmobService ads;
    ads.Initialize();
    ASSERT_TRUE(RunStartedAndAdLoaded(ads));
    // 60 * 60 steps of 1.0 second each make 3600 seconds, with the ad loaded but not shown.
    Step(60 * 60, 1.0f);  // an hour of frames
    EXPECT_FALSE(ads.IsRewardedAdReady());
    int calls = 0;
    ads.ShowRewardedAd([&] { ++calls; });
    EXPECT_FALSE(AdSdkDriver::ScreenShown());
}

}  // namespace
