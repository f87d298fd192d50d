/*
 * Opens the menu in many starting states and checks which panels, maps and buttons appear, what a
 * tap changes and what is recorded. Player data, the tutorial flag and scripted remote steps are
 * set before the menu opens, because the first fill reads them. A map change runs under a cover
 * over many frames, so those tests count steps before looking. Failures are provoked on purpose,
 * and the checks then ask for a report or log line and a menu that still works.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"
#include "UI/Panels/Leaderboard/TicketPanel.h"
#include "UI/Panels/LoginPanel.h"
#include "UI/Panels/MainMenu/DeleteAccountPanel.h"
#include "UI/Panels/MainMenu/TasksPanel.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/Panels/SignInPanel.h"
#include "UI/Panels/YesNoPopupPanel.h"
#include "Services/Map/MapSettings.h"

namespace MenuTests {
namespace {

// Adds nothing to MenuTest; TEST_F takes the suite name from the fixture class, so this type gives
// these tests a suite of their own.
class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, TheFirstMenuOpensTheMainMenuAndTheMoneyBarOverEveryOtherPanelPreparedAndClosed) {
    OpenMenu();
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(global.moneyPanel));
    const UI::MenuUIManager& ui = *menu.uiManager;
    // The explicit vector of base pointers is needed because the getters return different panel
    // types, which a plain braced list could not deduce.
    for (const UI::UIPanelBase* closed : std::vector<const UI::UIPanelBase*>{
             ui.GetCharacterPanel(), ui.GetLeaderboardPanel(), ui.GetSettingsPanel(), ui.GetTasksPanel(),
             ui.GetLanguageSelectPanel(), ui.GetLoginPanel(), ui.GetSignInPanel(), ui.GetDeleteAccountPanel(),
             ui.GetTicketPanel(), ui.GetYesNoPopupPanel()}) {
        // Stops on a missing panel before its name is read through the pointer below.
        ASSERT_NE(closed, nullptr);
        EXPECT_FALSE(Shown(closed)) << closed->gameObject()->name();
    }
    // A closed panel alone could also mean a failed setup; no missing-panel warning and no error
    // report show that the panels were really prepared.
    EXPECT_FALSE(log.Contains("MenuUIManager has no"));
    EXPECT_TRUE(Engine::CrashReporter::NonFatalReports().empty());
}

TEST_F(MainMenuTest, AManagerWithoutItsPanelsWarnsOfEachInItsOrderAndGoesOn) {
    // A manager on an object of its own, with no panel references set, so Initialize finds each of
    // them absent.
    auto* bare = Engine::RectTransform::CreateObject("BareCanvas")->gameObject()->AddComponent<UI::MenuUIManager>();
    log.Clear();
    bare->Initialize();
    std::vector<std::string> missing;
    // rfind with position 0 matches only at the start of the line. The prefix "MenuUIManager has
    // no " is 21 characters long, so substr(21) leaves just the field name.
    for (const auto& e : log.Entries())
        if (e.level == Engine::LogLevel::Warning && e.text.rfind("MenuUIManager has no ", 0) == 0)
            missing.push_back(e.text.substr(21));
    EXPECT_EQ(missing, (std::vector<std::string>{"_mainMenuPanel", "_characterPanel", "_leaderboardPanel",
                                                 "_settingsPanel", "_tasksPanel", "_languageSelectPanel",
                                                 "_loginPanel", "_signInPanel", "_yesNoPopupPanel",
                                                 "_deleteAccountPanel", "_ticketPanel"}));
    EXPECT_FALSE(bare->ShowSettingsPanel());
    // One warning came from Initialize and the second from the show call above, which returns
    // false instead of failing.
    EXPECT_EQ(log.Count("MenuUIManager has no _settingsPanel"), 2);
}

TEST_F(MainMenuTest, ANewerBackendRecordOpensNeitherTheMainMenuNorTheMoneyBar) {
    // An offer present before the menu opens holds back the main menu; with no popup to ask the
    // player, the log line is the visible result.
    remoteSteps->offer = Services::Data::GetUserResData{};
    OpenMenu();
    EXPECT_FALSE(Shown(&MainMenu()));
    EXPECT_FALSE(Shown(global.moneyPanel));
    EXPECT_TRUE(log.Contains("there is no yes/no popup"));
}

TEST_F(MainMenuTest, AFailingCharacterDisplayIsReportedAndTheMainMenuStillOpens) {
    // Built by hand rather than with OpenMenu, so that the character reference can be set to null
    // between building the scene and initializing it.
    menu = Scenes::BuildMenuScene();
    menu.initializer->SetReferences(menu.uiManager, nullptr);
    menu.initializer->Initialize();
    Step(90);
    // Exactly one report: the failure is recorded once and the steps after it still run.
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 1u);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(global.moneyPanel));
}

// Each map of the list as the selection: its scenery alone, its name, its neighbours and its
// buttons, and its track asked for even when the map is not owned.
TEST_F(MainMenuTest, EveryFillShowsTheSelectedMapsSceneryNameNeighboursAndButtons) {
    struct Case {
        NonConsumableItemID map;
        bool previous, next;
        const char* name;
    };
    // The first map has no previous one and the last has no next one; the middle one has both.
    const Case cases[] = {{NonConsumableItemID::Map_Default, false, true, "Classic Road"},
                          {NonConsumableItemID::Map_Viking, true, true, "Viking Village"},
                          {NonConsumableItemID::Map_Castle, true, false, "Old Castle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.map));
        Restart();
        // The selection goes in between Restart and OpenMenu, so the menu's first fill already
        // shows the map of this case.
        player->SelectMap(c.map);
        OpenMenu();
        // No purchase is made here, so only the default map is owned. An owned map offers go and
        // characters, the others offer the two purchase buttons.
        const bool owned = c.map == NonConsumableItemID::Map_Default;
        EXPECT_EQ(MainMenu().MapName()->text(), c.name);
        EXPECT_EQ(Shown(MainMenu().PreviousMapButton()), c.previous);
        EXPECT_EQ(Shown(MainMenu().NextMapButton()), c.next);
        EXPECT_EQ(Shown(MainMenu().GetGoButton()), owned);
        EXPECT_EQ(Shown(MainMenu().CharacterButton()), owned);
        EXPECT_EQ(Shown(MainMenu().PurchaseByCoinButton()), !owned);
        EXPECT_EQ(Shown(MainMenu().PurchaseByGemButton()), !owned);
        if (!owned) {
            EXPECT_EQ(ShownStyle(MainMenu().PurchaseByCoinButton()), "PurchaseByCoinButtonCoin");
            EXPECT_EQ(ShownStyle(MainMenu().PurchaseByGemButton()), "PurchaseByGemButtonGem");
        }
        // Comparing the two booleans checks both sides at once: the selected scenery has to be
        // visible and the rest hidden.
        for (const UI::IDMapObject& entry : MainMenu().Maps())
            EXPECT_EQ(Shown(entry.MapObject.Get()), entry.ID == c.map) << static_cast<int>(entry.ID);
        EXPECT_TRUE(log.Contains(std::string("Trying to load map: ") + std::string(Services::MapManager::MapName(c.map))));
    }
}

TEST_F(MainMenuTest, NextChangesTheMapUnderTheCoverOnceHoweverOftenItIsTapped) {
    OpenMenu();
    // Forgets the steps recorded while opening, so the counts below belong to the taps.
    remoteSteps->Clear();
    ASSERT_TRUE(Tap(MainMenu().NextMapButton()));
    ASSERT_TRUE(Tap(MainMenu().NextMapButton()));
    // Still the old map just before the cover is down.
    Step(static_cast<int>(0.99f * 60) - 1);
    // 58 steps have run by now: 0.99 * 60 is 59.4, cut to 59, less one. Both the name and the
    // player's selection are still untouched.
    EXPECT_EQ(MainMenu().MapName()->text(), "Classic Road");
    EXPECT_EQ(Count(Kind::SelectMap), 0);
    Step(120);
    EXPECT_EQ(Count(Kind::SelectMap), 1);
    // Two taps, one change: had the second counted as well, the selection would now be Map_Castle.
    EXPECT_EQ(player->GetSelectedMapID(), NonConsumableItemID::Map_Viking);
    EXPECT_EQ(MainMenu().MapName()->text(), "Viking Village");
    EXPECT_FALSE(Covered());
}

TEST_F(MainMenuTest, AGoDuringAMapChangeStartsNoRun) {
    // Set by the scene's build callback, so it catches a run that was started and finished
    // switching before the checks.
    bool gameBuilt = false;
    Engine::SceneManager::RegisterScene(Scenes::GameSceneBuildIndex, "Game", [&](Engine::Scene&) { gameBuilt = true; });
    OpenMenu();
    ASSERT_TRUE(Tap(MainMenu().NextMapButton()));
    Step();
    // The result of this tap is left unchecked, since the test asks only that no run follows from
    // it.
    Tap(menu.initializer->PlayButton());
    Step(240);
    EXPECT_FALSE(switcher->IsSwitching());
    EXPECT_FALSE(gameBuilt);
    // The map change itself is not disturbed by the extra tap and still ends on the next map.
    EXPECT_EQ(player->GetSelectedMapID(), NonConsumableItemID::Map_Viking);
}

TEST_F(MainMenuTest, ASelectedMapOutsideTheCatalogueShowsTheFirstMapWithItsOwnButtons) {
    player->SelectMap(static_cast<NonConsumableItemID>(42));
    OpenMenu();
    EXPECT_TRUE(log.Contains("the selected map 42 is not in the catalogue"));
    // The fill replaces the unknown id with the first map of the list, so the name, the neighbours
    // and the go button agree with one another.
    EXPECT_EQ(MainMenu().Data().Map->Id(), NonConsumableItemID::Map_Default);
    EXPECT_EQ(MainMenu().MapName()->text(), "Classic Road");
    EXPECT_TRUE(Shown(MainMenu().GetGoButton()));
    EXPECT_FALSE(Shown(MainMenu().PreviousMapButton()));
    EXPECT_TRUE(Shown(MainMenu().NextMapButton()));
}

TEST_F(MainMenuTest, AMapChangeWhoseTrackCannotLoadStillLiftsTheCover) {
    // A map manager that knows only the default map: the refill's LoadMap of the next map raises.
    Engine::Destroy(maps->gameObject());
    // Lets the destruction take effect before a new manager is created in place of the old one.
    Step();
    Services::MapSettings onlyDefault;
    onlyDefault.SetMapAndLabels({{NonConsumableItemID::Map_Default, {"Obstacles", "Environment", true}}});
    onlyDefault.Initialize();
    // The fixture's pointer is replaced too, as the old one refers to a destroyed object.
    maps = Engine::GameObject::Create("MapManager", Engine::SceneManager::PersistentScene())
               ->AddComponent<Services::MapManager>();
    maps->Initialize();
    OpenMenu();
    ASSERT_TRUE(Tap(MainMenu().NextMapButton()));
    Step(120);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Engine::CrashReporter::NonFatalReports().size(), 1u);
    // The selection is changed even though the track failed to load; the failure costs one report
    // and does not leave the screen covered.
    EXPECT_EQ(player->GetSelectedMapID(), NonConsumableItemID::Map_Viking);
}

TEST_F(MainMenuTest, AMapBoughtWithTheExactBalanceIsOwnedAtOnceAndRaisesNoSpending) {
    player->SelectMap(NonConsumableItemID::Map_Viking);
    // Exactly the coin price of the Viking map, so the purchase has to succeed and leave 0.
    player->SetCoin(6000);
    OpenMenu();
    remoteSteps->Clear();
    // Makes the analytics call of the purchase fail; the checks below show that the map is still
    // paid for and owned.
    Engine::Analytics::SetNextCallThrows();
    // Kept from before the purchase, so the second tap goes to the same button after it has been
    // hidden.
    Engine::Button* pay = PayButton(MainMenu().PurchaseByCoinButton());
    ASSERT_TRUE(Tap(pay));
    // The refill hid the button: a second tap in the same frame reaches nothing.
    EXPECT_FALSE(Tap(pay));
    EXPECT_EQ(player->GetCoin(), 0);
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Map_Viking));
    // The order counts: the new balance is sent first and the item after it.
    EXPECT_EQ(remoteSteps->Kinds(), (std::vector<Kind>{Kind::SetCoin, Kind::AddPurchasedItem}));
    // Unlike the purchase of a skin, a map purchase does not raise this event.
    EXPECT_EQ(EventCount("MoneySpend"), 0);
    EXPECT_EQ(BuyPlays(), 1);
    EXPECT_TRUE(Shown(MainMenu().GetGoButton()));
    EXPECT_TRUE(Shown(MainMenu().CharacterButton()));
    EXPECT_FALSE(Shown(MainMenu().PurchaseByCoinButton()));
    EXPECT_EQ(global.moneyPanel->CoinText()->text(), "0");
    Step();
    // The burst appears a frame after the purchase and is gone again within the following 120
    // steps.
    EXPECT_EQ(Bursts(), 1);
    Step(120);
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(MainMenuTest, TheDesignEventNamesTheBoughtMap) {
    player->SelectMap(NonConsumableItemID::Map_Castle);
    // The gem price of the castle; the balance of 0 afterwards shows that gems were charged.
    player->SetGem(240);
    OpenMenu();
    ASSERT_TRUE(Tap(PayButton(MainMenu().PurchaseByGemButton())));
    EXPECT_EQ(player->GetGem(), 0);
    EXPECT_EQ(DesignEvents("BuyMap:Map_Castle"), 1);
}

TEST_F(MainMenuTest, AShortBalanceBuysNothing) {
    player->SelectMap(NonConsumableItemID::Map_Viking);
    // One coin short of the price of 6000. The button can still be tapped, so the refusal comes
    // from the purchase itself and not from a disabled button.
    player->SetCoin(5999);
    OpenMenu();
    remoteSteps->Clear();
    ASSERT_TRUE(Tap(PayButton(MainMenu().PurchaseByCoinButton())));
    EXPECT_EQ(player->GetCoin(), 5999);
    EXPECT_TRUE(remoteSteps->Kinds().empty());
    EXPECT_TRUE(Shown(MainMenu().PurchaseByCoinButton()));
}

TEST_F(MainMenuTest, TutorialModeShowsTheHintAndOnlyTheMapAndTheGoButton) {
    // Changed before Restart and OpenMenu so that the new menu is filled with it; the assertion on
    // the panel's data confirms that it arrived before the buttons are checked.
    tutorialCompleted = false;
    Restart();
    OpenMenu();
    ASSERT_FALSE(MainMenu().Data().IsTutorialCompleted);
    EXPECT_TRUE(Shown(MainMenu().TutorialPanelTransform()->gameObject()));
    EXPECT_TRUE(Shown(MainMenu().GetGoButton()));
    // The common base type lets one loop cover the controls that the tutorial hides, and the
    // streamed name tells which one is still visible.
    for (Engine::Selectable* off : std::vector<Engine::Selectable*>{
             MainMenu().SettingsButton(), MainMenu().LeaderboardButton(), MainMenu().TasksButton(),
             MainMenu().TicketButton(), MainMenu().CharacterButton(), MainMenu().PreviousMapButton(),
             MainMenu().NextMapButton()})
        EXPECT_FALSE(Shown(off)) << off->gameObject()->name();
    EXPECT_FALSE(Shown(global.moneyPanel));
    EXPECT_FALSE(Shown(MainMenu().RedDotTasks()));
}

TEST_F(MainMenuTest, AButtonWhosePanelHasNoLiveGeneratorSaysSoAndOpensNothing) {
    // The fixture registers only the main menu's and the characters panel's generators.
    OpenMenu();
    // Clears the lines from opening the menu, so each message below can be counted as exactly one
    // per tap.
    log.Clear();
    ASSERT_TRUE(Tap(MainMenu().SettingsButton()));
    ASSERT_TRUE(Tap(MainMenu().TicketButton()));
    EXPECT_EQ(log.Count("MenuUIManager: _settingsPanel has no data generator"), 1);
    EXPECT_EQ(log.Count("MenuUIManager: _ticketPanel has no data generator"), 1);
    // Time enough for a change of panel to begin, so a main menu that left for a panel without
    // data would show up here.
    Step(60);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_FALSE(Shown(menu.uiManager->GetSettingsPanel()));
    EXPECT_FALSE(Shown(menu.uiManager->GetTicketPanel()));
}

TEST_F(MainMenuTest, TheCharactersPanelOpensOnlyOnceTheMainMenuHasGone) {
    OpenMenu();
    ASSERT_TRUE(Tap(MainMenu().CharacterButton()));
    // After five steps the main menu is still on its way out, and the next panel may not appear
    // yet: the two are shown in turn, not together.
    Step(5);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_FALSE(Shown(&Characters()));
    Step(120);
    EXPECT_FALSE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(&Characters()));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Tulvermink_Default);
}

TEST_F(MainMenuTest, GoLoadsTheShownMapAndStartsTheRun) {
    // An empty scene is enough: the switch needs a registered target, and the test looks only at
    // its start.
    Engine::SceneManager::RegisterScene(Scenes::GameSceneBuildIndex, "Game", [](Engine::Scene&) {});
    OpenMenu();
    ASSERT_TRUE(Tap(menu.initializer->PlayButton()));
    // Checked without a Step, so the switch and the menu's leaving both have to begin inside the
    // tap.
    EXPECT_TRUE(switcher->IsSwitching());
    EXPECT_TRUE(MainMenu().IsLeaving());
}

}  // namespace
}  // namespace MenuTests
