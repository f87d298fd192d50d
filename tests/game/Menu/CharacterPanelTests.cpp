/*
 * Drives the characters panel of the menu by tapping its buttons and checks the tiles, the models
 * on display, the player's data and the events raised. Most tests go through OpenCharacters, which
 * opens the menu and waits for the change of panel, then pick a skin by its position in the row.
 * The last two call the panel's data generator directly, with no menu open. Player data and the
 * catalogue are set up before the panel is filled, since the fill reads them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "GameEvents.h"
#include "MenuTest.h"
#include "UI/Components/CharacterSkinButton.h"

namespace MenuTests {
namespace {

class CharacterPanelTest : public MenuTest {
protected:
    // The menu open on the characters panel, its movements ended.
    void OpenCharacters() {
        OpenMenu();
        // Tap reports whether the button could be pressed, so a hidden or blocked button stops
        // here and not at a confusing later check.
        ASSERT_TRUE(Tap(MainMenu().CharacterButton()));
        Step(120);
        ASSERT_TRUE(Shown(&Characters()));
    }
    // The tiles of the shown family, in row order, by the name of their portrait.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> names;
        Engine::Transform* row = Characters().CharacterSkinButtonParent();
        for (int i = 0; i < row->childCount(); ++i) {
            Engine::GameObject* tile = row->GetChild(i)->gameObject();
            // A refill marks the old tiles but they stay children of the row for the rest of the
            // frame; without this skip a list read right after a tap would hold both sets.
            if (tile->IsMarkedForDestroy()) continue;
            names.push_back(tile->transform()->Find("Portrait")->gameObject()->GetComponent<Engine::Image>()->sprite().path);
        }
        return names;
    }
    // Finds a live tile by its visible position, or null when there are fewer. The counter moves
    // only for unmarked tiles, as the && stops before seen++ on a marked one. With three marked
    // tiles ahead of three new ones, Tile(1) passes children 0 to 2, counts child 3 and returns
    // child 4.
    Engine::Button* Tile(int index) const {
        int seen = 0;
        Engine::Transform* row = Characters().CharacterSkinButtonParent();
        for (int i = 0; i < row->childCount(); ++i) {
            Engine::GameObject* tile = row->GetChild(i)->gameObject();
            if (!tile->IsMarkedForDestroy() && seen++ == index) return tile->GetComponent<Engine::Button>();
        }
        return nullptr;
    }
    // Reads the menu built by OpenMenu, so it is for use after the menu is open.
    Engine::GameObject* Model(NonConsumableItemID id) const { return menu.character->Model(id); }
};

TEST_F(CharacterPanelTest, EachSkinShowsPurchaseSelectOrNeither) {
    // Granted before the panel opens, so the first fill already knows the skin as owned. The row
    // is then Default, Ninja, Fire: current, owned and locked.
    player->AddNonConsumablePurchasedItemIDLocal(NonConsumableItemID::Tulvermink_Ninja);
    OpenCharacters();
    // The current character: neither button.
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Tulvermink_Default);
    EXPECT_FALSE(Shown(Characters().SelectButton()));
    EXPECT_FALSE(Shown(Characters().GetPurchaseButton()));
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Tulvermink_Default)));
    // An owned skin that is not current: select only.
    ASSERT_TRUE(Tap(Tile(1)));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Tulvermink_Ninja);
    EXPECT_TRUE(Shown(Characters().SelectButton()));
    EXPECT_FALSE(Shown(Characters().GetPurchaseButton()));
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Tulvermink_Ninja)));
    EXPECT_FALSE(Shown(Model(NonConsumableItemID::Tulvermink_Default)));
    // A locked skin: purchase only, in its own currency's look.
    ASSERT_TRUE(Tap(Tile(2)));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Tulvermink_Fire);
    EXPECT_FALSE(Shown(Characters().SelectButton()));
    EXPECT_TRUE(Shown(Characters().GetPurchaseButton()));
    EXPECT_EQ(ShownStyle(Characters().GetPurchaseButton()), "PurchaseButtonGem");
    EXPECT_EQ(Characters().CharacterNameText()->text(), "Fire Tulvermink");
}

TEST_F(CharacterPanelTest, TheFamilyButtonsLandOnEachFamilysFirstSkin) {
    OpenCharacters();
    EXPECT_FALSE(Shown(Characters().PreviousCharacterButton()));
    // Leaves the first tile before changing family, so landing on Viking_Default shows that the
    // position in the row is not carried over.
    ASSERT_TRUE(Tap(Tile(2)));
    ASSERT_TRUE(Tap(Characters().NextCharacterButton()));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Viking_Default);
    EXPECT_EQ(Tiles().size(), 3u);
    ASSERT_TRUE(Tap(Characters().NextCharacterButton()));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Vega_Default);
    EXPECT_EQ(Tiles().size(), 2u);
    // Vega is the last family, so the next button goes, just as the previous one is absent on the
    // first.
    EXPECT_FALSE(Shown(Characters().NextCharacterButton()));
    ASSERT_TRUE(Tap(Characters().PreviousCharacterButton()));
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Viking_Default);
}

TEST_F(CharacterPanelTest, TilesFollowTheMarketOrderAndTheShownTileRefillsTheSameContent) {
    // A catalogue whose Tulvermink skins are sold in the order Fire, Default, Ninja.
    std::ifstream file(Services::NonConsumableItemSettings::AssetPath());
    nlohmann::json catalogue = nlohmann::json::parse(file);
    // Entries 0 and 1 tie at 5 and entry 2 gets 1, so Fire comes first and the tie keeps catalogue
    // order: Fire, Default, Ninja.
    catalogue["_characterList"][0]["_marketOrder"] = 5;
    catalogue["_characterList"][1]["_marketOrder"] = 5;
    catalogue["_characterList"][2]["_marketOrder"] = 1;
    // Has to happen before OpenCharacters, as the tiles are filled from the loaded catalogue.
    ASSERT_TRUE(Services::NonConsumableItemSettings::LoadAndInitialize(catalogue.dump(), "catalogue"));
    OpenCharacters();
    const std::vector<std::string> expected{"sprites/characters/tulvermink_fire.png",
                                            "sprites/characters/tulvermink_default.png",
                                            "sprites/characters/tulvermink_ninja.png"};
    EXPECT_EQ(Tiles(), expected);
    // The shown skin's tile is the second one now.
    ASSERT_TRUE(Tap(Tile(1)));
    // Read in the same frame as the tap, while replaced tiles may still be in the row; the helper
    // leaves them out.
    EXPECT_EQ(Tiles(), expected);
    EXPECT_EQ(Characters().ShownID(), NonConsumableItemID::Tulvermink_Default);
    Step();
    // Uses the raw child count on purpose: after one Step no marked tile may be left behind, so
    // the row is back to three.
    EXPECT_EQ(Characters().CharacterSkinButtonParent()->childCount(), 3);
}

TEST_F(CharacterPanelTest, ASkinBoughtWithTheExactBalanceIsCurrentAndTheMenuShowsIt) {
    // Exactly the price of the Fire skin, the edge at which a purchase must still go through and
    // leave 0.
    player->SetGem(150);
    OpenCharacters();
    ASSERT_TRUE(Tap(Tile(2)));
    // Drops what opening the panel and choosing the tile raised, so the list below holds the
    // purchase alone.
    events.clear();
    std::vector<std::pair<int, int>> spends;  // (price, purchase sounds played by then)
    // The sign carries the currency: 150 gems are stored as 150, while 150 coins would be stored
    // as -150 and fail the comparison.
    TulverminkRemaster::GameEvents::MoneySpend.Subscribe(
        [&](BuyType type, int amount) { spends.emplace_back(type == BuyType::Gem ? amount : -amount, BuyPlays()); });
    // Looked up once before paying, because the second tap has to hit the same button after the
    // refill has hidden it.
    Engine::Button* pay = PayButton(Characters().GetPurchaseButton());
    ASSERT_TRUE(Tap(pay));
    // The refill hid the purchase button: a second tap in the same frame pays nothing.
    EXPECT_FALSE(Tap(pay));
    // One spending, raised while the sound count was still 0; the next check finds 1, so the event
    // comes before the sound.
    EXPECT_EQ(spends, (std::vector<std::pair<int, int>>{{150, 0}}));
    EXPECT_EQ(BuyPlays(), 1);
    EXPECT_EQ(player->GetGem(), 0);
    EXPECT_TRUE(player->IsNonConsumablePurchased(NonConsumableItemID::Tulvermink_Fire));
    EXPECT_EQ(player->GetSelectedCharacterID(), NonConsumableItemID::Tulvermink_Fire);
    EXPECT_EQ(events, (std::vector<std::string>{"MoneySpend"}));
    EXPECT_EQ(DesignEvents("BuyCharacter:Tulvermink_Fire"), 1);
    // Long enough for the panel to close and the main menu to return without a further tap.
    Step(150);
    EXPECT_FALSE(Shown(&Characters()));
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Tulvermink_Fire)));
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(CharacterPanelTest, ASelectionRaisesNothingAndReturnsToTheMainMenu) {
    player->AddNonConsumablePurchasedItemIDLocal(NonConsumableItemID::Tulvermink_Ninja);
    OpenCharacters();
    ASSERT_TRUE(Tap(Tile(1)));
    // Cleared after the tile tap, so an empty list afterwards speaks for the select button alone.
    events.clear();
    ASSERT_TRUE(Tap(Characters().SelectButton()));
    EXPECT_EQ(player->GetSelectedCharacterID(), NonConsumableItemID::Tulvermink_Ninja);
    EXPECT_TRUE(events.empty());
    Step(150);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Tulvermink_Ninja)));
}

TEST_F(CharacterPanelTest, ClosingWithoutBuyingShowsTheCurrentCharacterAgain) {
    OpenCharacters();
    ASSERT_TRUE(Tap(Characters().NextCharacterButton()));
    // Browsing changes the model on display without changing the player's character, which is why
    // closing has something to put back.
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Viking_Default)));
    ASSERT_TRUE(Tap(Characters().CloseButton()));
    Step(150);
    EXPECT_TRUE(Shown(&MainMenu()));
    EXPECT_TRUE(Shown(Model(NonConsumableItemID::Tulvermink_Default)));
    EXPECT_FALSE(Shown(Model(NonConsumableItemID::Viking_Default)));
}

TEST_F(CharacterPanelTest, ACurrentCharacterOutsideTheEightShowsTheTulverminkFamily) {
    player->SelectCharacterLocal(NonConsumableItemID::NotDefined);
    // With no valid current character the generator falls back to the first family and marks its
    // first tile. The panel's own IsSelected stays false, so the fallback skin is shown without
    // being taken for the current one.
    const UI::CharacterPanelData data = characterGenerator.GenerateData();
    EXPECT_TRUE(log.Contains("the current character 0 is not a character"));
    ASSERT_EQ(data.CharacterButtonDataList.size(), 3u);
    EXPECT_TRUE(data.CharacterButtonDataList[0].IsSelected);
    EXPECT_EQ(data.CharacterButtonDataList[0].CharacterItem->Id(), NonConsumableItemID::Tulvermink_Default);
    EXPECT_FALSE(data.IsSelected);
}

TEST_F(CharacterPanelTest, ASkinMissingFromTheCatalogueIsLeftOutOfItsFamily) {
    std::ifstream file(Services::NonConsumableItemSettings::AssetPath());
    nlohmann::json catalogue = nlohmann::json::parse(file);
    // Erasing by index closes the gap in the array, so the family is left with Default and Rabbit,
    // and Rabbit moves up to position 1.
    catalogue["_characterList"].erase(4);  // Viking_Wise
    ASSERT_TRUE(Services::NonConsumableItemSettings::LoadAndInitialize(catalogue.dump(), "catalogue"));
    const UI::CharacterPanelData data = characterGenerator.GenerateDataForID(NonConsumableItemID::Viking_Default);
    ASSERT_EQ(data.CharacterButtonDataList.size(), 2u);
    EXPECT_EQ(data.CharacterButtonDataList[1].CharacterItem->Id(), NonConsumableItemID::Viking_Rabbit);
    EXPECT_TRUE(log.Contains("the catalogue has no character Viking_Wise"));
}

}  // namespace
}  // namespace MenuTests
