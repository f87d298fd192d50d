/*
 * Checks the shipped catalogue of characters and maps together with the text tables its names come
 * from. The fixture starts localization and loads the catalogue before each test; the tests then
 * compare authored values, run the catalogue's own validation on good and broken lists, and read
 * names while the locale changes. Raw JSON is read beside the loaded objects so that gaps which
 * the fallback to English would hide still show up. Locales are chosen by position, 0 for English
 * and 1 for Turkish, so the order in Locales.json matters to these tests.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Localization/NewDataLocalizedStrings.h"
#include "Services/Map/MapManager.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/TextFile.h"
#include "engine/localization/Localization.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Engine::Localization;

namespace {

// Throws both when the file is missing and, through the parser, when it is not valid JSON. A test
// using it then fails instead of going on with an empty table.
nlohmann::json ReadAsset(const std::string& relative) {
    auto text = Engine::TextFile::Read(Engine::AssetPaths::Resolve(relative));
    if (!text) throw std::runtime_error("missing " + relative);
    return nlohmann::json::parse(*text);
}

class CatalogueTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The display names are looked up in the text tables, so these have to be loaded before a
        // test asks for one.
        ASSERT_TRUE(Localization::InitializeNow());
        auto result = NonConsumableItemSettings::LoadAndInitialize();
        ASSERT_TRUE(result);
        // A catalogue that loads but needs a warning is not accepted as shipped data.
        EXPECT_TRUE(result.warnings.empty());
        catalogue = NonConsumableItemSettings::Instance();
    }
    // A character entry read from a text, as the loader makes one.
    static NonConsumableItemSettings::CharacterEntry Character(int id) {
        // Each call parses a new text, so two calls with the same id give two separate objects
        // with equal ids. The duplicate checks below depend on that difference. Fields other than
        // the id are left out of the text.
        auto loaded = Engine::SettingsLoader::LoadText<NonConsumableItemSettings>(
            R"({"_characterList": [{"_id": )" + std::to_string(id) + "}]}", "one");
        return loaded.asset->CharacterList().front();
    }
    NonConsumableItemSettings* catalogue = nullptr;
};

TEST_F(CatalogueTest, TheShippedCatalogueHoldsTheAuthoredItems) {
    ASSERT_EQ(catalogue->CharacterList().size(), 8u);
    const CharacterNonConsumableItem* ninja = catalogue->FindCharacter(NonConsumableItemID::Tulvermink_Ninja);
    ASSERT_TRUE(ninja);
    EXPECT_EQ(ninja->BuyType(), BuyType::Coin);
    EXPECT_EQ(ninja->Price(), 1500);
    EXPECT_EQ(ninja->CharacterMarketButtonType(), CharacterMarketButtonType::Mid);
    EXPECT_EQ(ninja->CharacterSprite().path, "sprites/characters/tulvermink_ninja.png");
    const CharacterNonConsumableItem* heart = catalogue->FindCharacter(NonConsumableItemID::Vega_Heart);
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->BuyType(), BuyType::Gem);
    EXPECT_EQ(heart->Price(), 250);
    const std::vector<NonConsumableItemID> mapOrder = {NonConsumableItemID::Map_Default, NonConsumableItemID::Map_Viking,
                                                       NonConsumableItemID::Map_Castle};
    ASSERT_EQ(catalogue->NonConsumableMaps().size(), 3u);
    // Position is part of the authored data here, so the ids are compared slot by slot and not as
    // a set.
    for (std::size_t i = 0; i < mapOrder.size(); ++i) EXPECT_EQ(catalogue->NonConsumableMaps()[i]->Id(), mapOrder[i]);
    EXPECT_EQ(catalogue->NonConsumableMaps()[2]->Price(), 12000);
    EXPECT_EQ(catalogue->NonConsumableMaps()[2]->OtherPrice(), 240);
    // Entries are never shared.
    std::set<const void*> distinct;
    // The set holds addresses: if two slots pointed at one object, it would have fewer than 8
    // members.
    for (const auto& c : catalogue->CharacterList()) distinct.insert(c.get());
    EXPECT_EQ(distinct.size(), 8u);
}

TEST_F(CatalogueTest, TheAuthoringChecksFindNothingInTheShippedFile) {
    // Drops what loading may have logged, so the count below belongs to the validation alone.
    log.Clear();
    EXPECT_TRUE(catalogue->ValidateCharacterList().empty());
    EXPECT_EQ(log.Entries().size(), 0u);

    const nlohmann::json en = ReadAsset("localization/Texts.en.json");
    const nlohmann::json tr = ReadAsset("localization/Texts.tr.json");
    // Market orders have to be unique within a family only, so two families may both use the same
    // number.
    std::map<std::string, std::set<int>> ordersByFamily;
    for (const auto& c : catalogue->CharacterList()) {
        SCOPED_TRACE(c->CharacterNameKey());
        EXPECT_GE(c->Price(), 0);
        // Both tables are asked directly, since a name lookup would cover a missing Turkish text
        // with the English one.
        EXPECT_TRUE(en.contains(c->CharacterNameKey()) && tr.contains(c->CharacterNameKey()));
        EXPECT_TRUE(std::filesystem::is_regular_file(c->CharacterSprite().ResolvedPath()));
        const std::string name(NonConsumableItemName(c->Id()));
        // The family is the part before the first underscore: Tulvermink_Ninja gives Tulvermink.
        // The insert below reports false in its second member when that family already has the
        // order number.
        const std::string family = name.substr(0, name.find('_'));
        EXPECT_TRUE(ordersByFamily[family].insert(c->MarketOrder()).second) << "market orders repeat in " << family;
    }
    for (const auto& m : catalogue->NonConsumableMaps()) {
        SCOPED_TRACE(m->MapNameKey());
        // A map has two prices, and they must be in different currencies to be a real choice.
        EXPECT_NE(m->OtherBuyType(), m->BuyType());
        EXPECT_GE(m->Price(), 0);
        EXPECT_GE(m->OtherPrice(), 0);
        EXPECT_FALSE(MapManager::MapName(m->Id()).empty());
        EXPECT_TRUE(en.contains(m->MapNameKey()) && tr.contains(m->MapNameKey()));
    }
}

TEST_F(CatalogueTest, TheCharacterListCheckNamesEachFinding) {
    struct Row {
        const char* what;
        std::function<std::vector<NonConsumableItemSettings::CharacterEntry>()> list;
        std::vector<std::string> findings;
    };
    // Builds the full list of ids 1 to 8 without the skipped one. Since ids start at 1, allBut(0)
    // leaves nothing out, while allBut(5) drops Viking_Wise.
    auto allBut = [](int skipped) {
        std::vector<NonConsumableItemSettings::CharacterEntry> list;
        for (int id = 1; id <= 8; ++id)
            if (id != skipped) list.push_back(Character(id));
        return list;
    };
    // The two duplicate rows differ in identity. Character(3) is a new object whose id repeats, so
    // only the id finding comes. Pushing list[2] repeats the very object that has id 3, so both
    // findings come, the item one first.
    const std::vector<Row> rows = {
        {"without Viking_Wise", [&] { return allBut(5); }, {"Viking_Wise is not found in the list"}},
        {"two entries with one id",
         [&] {
             auto list = allBut(0);
             list.push_back(Character(3));
             return list;
         },
         {"Character list has duplicate ids"}},
        {"one entry twice",
         [&] {
             auto list = allBut(0);
             list.push_back(list[2]);
             return list;
         },
         {"Character list has duplicate items", "Character list has duplicate ids"}},
        {"empty",
         [] { return std::vector<NonConsumableItemSettings::CharacterEntry>{}; },
         {"Tulvermink_Default is not found in the list", "Tulvermink_Ninja is not found in the list",
          "Tulvermink_Fire is not found in the list", "Viking_Default is not found in the list",
          "Viking_Wise is not found in the list", "Viking_Rabbit is not found in the list",
          "Vega_Default is not found in the list", "Vega_Heart is not found in the list"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        log.Clear();
        // A local object keeps the broken lists away from the loaded catalogue that the fixture
        // points to.
        NonConsumableItemSettings settings;
        settings.SetLists(row.list(), {});
        EXPECT_EQ(settings.ValidateCharacterList(), row.findings);
        // A finding is both returned and logged as one error, so the two numbers must match; the
        // empty list gives 8 of each.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), static_cast<int>(row.findings.size()));
    }
}

TEST_F(CatalogueTest, NamesAreReadInTheSelectedLocaleAtEachUse) {
    const CharacterNonConsumableItem* fire = catalogue->FindCharacter(NonConsumableItemID::Tulvermink_Fire);
    const NonConsumableMap* road = catalogue->FindMap(NonConsumableItemID::Map_Default);
    ASSERT_TRUE(fire && road);
    EXPECT_EQ(fire->CharacterName(), "Fire Tulvermink");
    EXPECT_EQ(road->MapName(), "Classic Road");
    // Both item pointers were taken while English was selected. The changed names below show that
    // an item looks up its text when asked and keeps no copy.
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(fire->CharacterName(), "Ateş Tulvermink");
    EXPECT_EQ(road->MapName(), "Klasik Yol");
    EXPECT_EQ(NonConsumableItemSettings::MapDisplayName(NonConsumableItemID::Map_Castle), "Eski Kale");
    // Vega_Heart is a character id, and an id that is no map gives an empty name.
    EXPECT_EQ(NonConsumableItemSettings::MapDisplayName(NonConsumableItemID::Vega_Heart), "");

    // A key missing in Turkish reads the English text; one missing in both reads the key.
    auto partial = Engine::SettingsLoader::LoadText<NonConsumableItemSettings>(
        R"({"_nonConsumableMaps": [{"_id": 9, "_mapNameKey": "NewGameFoundTitle"}, {"_id": 10, "_mapNameKey": "Nope"}]})",
        "partial");
    // Ids 9 and 10 are Map_Default and Map_Viking, and Turkish is still selected from above.
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial.asset->FindMap(NonConsumableItemID::Map_Default)->MapName(), "Kayıtlı oyun bulundu");
    EXPECT_EQ(partial.asset->FindMap(NonConsumableItemID::Map_Viking)->MapName(), "Nope");
}

TEST_F(CatalogueTest, TheTablesAgreeAndKeepTurkishLettersIntact) {
    const nlohmann::json locales = ReadAsset("localization/Locales.json");
    // The order is checked as well as the content, because SelectLocaleAt(1) has to mean Turkish.
    EXPECT_EQ(locales["locales"], nlohmann::json::array({"en", "tr"}));
    EXPECT_EQ(locales["fallback"], "en");
    const nlohmann::json en = ReadAsset("localization/Texts.en.json");
    const nlohmann::json tr = ReadAsset("localization/Texts.tr.json");
    std::set<std::string> enKeys, trKeys;
    for (const auto& [key, value] : en.items()) enKeys.insert(key);
    for (const auto& [key, value] : tr.items()) trKeys.insert(key);
    EXPECT_EQ(enKeys, trKeys);
    // Matches numbered placeholders such as {0} or {12}.
    const std::regex argument(R"(\{[0-9]+\})");
    for (const auto& [key, value] : en.items()) {
        SCOPED_TRACE(key);
        const std::string english = value.get<std::string>();
        // Each placeholder of the English text must appear in the Turkish one, at whatever place
        // its grammar needs; otherwise a value would be dropped from the Turkish sentence. The
        // iterator points into the string, so the English text is kept in a local variable for the
        // whole loop.
        for (auto it = std::sregex_iterator(english.begin(), english.end(), argument); it != std::sregex_iterator(); ++it)
            EXPECT_NE(tr[key].get<std::string>().find(it->str()), std::string::npos) << it->str();
    }
    // Equal key sets do not reveal a key that both tables lack, so these are asked for by name.
    for (const char* key : {"Lang_English", "Lang_Turkish", "UI_Go", "UI_Downloading", "UI_TryAgain", "UI_Loading"})
        EXPECT_TRUE(enKeys.count(key)) << key;
    // Counting the visits keeps the checks inside the callback from passing because nothing was
    // visited.
    int accountTexts = 0;
    NewDataLocalizedStrings().ForEach([&](const LocalizedString& s) {
        EXPECT_EQ(s.TableReference, "Texts");
        EXPECT_TRUE(enKeys.count(s.TableEntryReference)) << s.TableEntryReference;
        ++accountTexts;
    });
    EXPECT_EQ(accountTexts, 7);
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(Localization::GetString("Texts", "UI_Downloading"), "İndiriliyor…");
    EXPECT_EQ(NewDataLocalizedStrings().LogOutTitle.GetLocalizedString(), "Çıkış yap");
    // With no arguments the text must come back byte for byte, though each of these letters takes
    // two bytes in UTF-8.
    EXPECT_EQ(Localization::Format("ĞÜŞİÖÇ ğüşıöç", {}), "ĞÜŞİÖÇ ğüşıöç");
}

}  // namespace
