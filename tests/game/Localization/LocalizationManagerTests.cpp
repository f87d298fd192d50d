/*
 * Checks how the localization manager picks, changes and remembers the language. A manager is
 * made, given its flags and initialized over a few frames; a choice then arrives as a code, an
 * enum value or the language panel's event, and ends as the selected locale. The last test adds
 * the preference store and imitates two runs of the game over one folder, so a choice has to
 * travel through the disk. Initialize must come before locale data is read, and a launch must open
 * the store before it selects the stored locale.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameEvents.h"
#include "Services/LocalPersistentDataManager.h"
#include "Services/Localization/LocalizationManager.h"
#include "StorageTempFolder.h"
#include "UI/Panels/LanguageSelectPanel.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Text.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::Services;
using Engine::Localization;

namespace {

class LocalizationManagerTest : public TestSupport::EngineTest {
protected:
    // The manager is returned without being initialized, because several tests look at its state
    // before or during that step. Flags are passed English first, though the manager lists Turkish
    // first.
    LocalizationManager* MakeManager() {
        auto* manager = Engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        manager->SetFlags({"sprites/flags/en.png"}, {"sprites/flags/tr.png"});
        return manager;
    }
    // Runs Initialize to its end; false when it failed.
    bool Initialize(LocalizationManager* manager) {
        auto task = manager->Initialize();
        // The task needs frames to advance and gets at most 5. One still running after that counts
        // as a failure, since it has not completed successfully.
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
        return task.IsCompletedSuccessfully();
    }
    // One process of the game, up to the locale choice of start-up.
    struct Process {
        // Members are destroyed in reverse order, so prefs goes before the store it was built on.
        // Swapping the two would leave prefs with a dead store during its destruction. The manager
        // belongs to its game object and is not freed here.
        std::unique_ptr<Engine::PreferenceStore> store;
        std::unique_ptr<LocalPersistentDataManager> prefs;
        LocalizationManager* manager = nullptr;
    };
    Process Launch(std::optional<std::string> deviceLanguage) {
        // Clears what the previous run left in memory; the folder is left alone, so stored
        // preferences carry over. The device language is set next because the manager's start-up
        // reads it.
        Engine::Application::ResetForTests();
        Localization::SetDeviceLanguage(std::move(deviceLanguage));
        Process p;
        p.manager = MakeManager();
        EXPECT_TRUE(Initialize(p.manager));
        p.store = std::make_unique<Engine::PreferenceStore>(folder.Path());
        p.prefs = std::make_unique<LocalPersistentDataManager>(*p.store);
        // The start-up code is what a first launch stores. An existing choice is kept, and the
        // next line applies whichever code the store then holds.
        p.prefs->Initialize(p.manager->StartupLocaleCode());
        p.manager->SelectStoredLocale(*p.prefs);
        return p;
    }
    TestSupport::StorageTempFolder folder;
};

TEST_F(LocalizationManagerTest, CodesAndEnumsMapToListPositions) {
    auto* manager = MakeManager();
    ASSERT_TRUE(Initialize(manager));
    struct Row {
        const char* code;
        const char* selected;
    };
    for (const Row& row : std::vector<Row>{{"tr", "tr"}, {"en", "en"}, {"", "en"}, {"de", "en"}, {"EN", "en"}, {"TR", "en"}}) {
        SCOPED_TRACE(row.code);
        // Each row starts from Turkish, so an English result proves that the call changed
        // something. Codes must match exactly: TR in capitals is unknown and falls back to
        // English, just as an empty code does.
        Localization::SelectLocaleAt(1);
        manager->SelectLocale(std::string(row.code));
        EXPECT_EQ(Localization::SelectedLocale(), row.selected);
    }
    // A value outside the enum is treated as English, at position 0.
    const auto outside = static_cast<Locales>(7);
    EXPECT_EQ(LocalizationManager::EnumToCode(outside), "en");
    EXPECT_EQ(LocalizationManager::LocaleEnumToInt(outside), 0);
    EXPECT_EQ(LocalizationManager::LocaleEnumToInt(Locales::Turkish), 1);
    EXPECT_EQ(LocalizationManager::CodeToEnum("tr"), Locales::Turkish);
    manager->SelectLocale(outside);
    EXPECT_EQ(Localization::SelectedLocale(), "en");
}

TEST_F(LocalizationManagerTest, LocaleDataIsTurkishThenEnglishWithFlags) {
    auto* manager = MakeManager();
    // Before Initialize there is no locale data to return, so both lookups throw.
    EXPECT_THROW(manager->CurrentLocale(), std::runtime_error);
    EXPECT_THROW(manager->LocalDataByEnum(Locales::English), std::runtime_error);
    ASSERT_TRUE(Initialize(manager));
    ASSERT_EQ(manager->LocaleDatas().size(), 2u);
    EXPECT_EQ(manager->LocaleDatas()[0].Code(), "tr");
    EXPECT_EQ(manager->LocaleDatas()[1].Code(), "en");
    manager->SelectLocale(Locales::Turkish);
    // The ID is the position in the localization tables, where Turkish is 1, and not the place in
    // LocaleDatas, where it is 0.
    EXPECT_EQ(manager->CurrentLocale().ID(), 1);
    EXPECT_EQ(manager->CurrentLocale().Flag().path, "sprites/flags/tr.png");
    EXPECT_EQ(manager->LocalDataByEnum(Locales::English).Flag().path, "sprites/flags/en.png");

    // A second Initialize on the same object: no singleton error, one subscription.
    log.Clear();
    ASSERT_TRUE(Initialize(manager));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(UI::LanguageSelectPanel::LocalChanged.SubscriberCount(), 1);
    // Turkish is selected at this point, so one event choosing English must lead to exactly one
    // change.
    int changes = 0;
    Localization::SelectedLocaleChanged.Subscribe([&](const std::string&) { ++changes; });
    UI::LanguageSelectPanel::LocalChanged.Invoke(manager->LocalDataByEnum(Locales::English));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Localization::SelectedLocale(), "en");

    // A second manager is refused.
    auto* second = MakeManager();
    log.Clear();
    // No frame is run before the checks: the refusal is logged within the call, and the first
    // manager stays the instance.
    auto task = second->Initialize();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(LocalizationManager::Instance(), manager);
}

TEST_F(LocalizationManagerTest, AFailedLocalizationStartStillGivesTheStoreACode) {
    // Must be set before Initialize, which is the call it makes fail.
    Localization::SetInitializeFails(true);
    auto* manager = MakeManager();
    EXPECT_FALSE(Initialize(manager));
    // Removes the messages of the failed start, so the one warning counted below comes from asking
    // for the code.
    log.Clear();
    EXPECT_EQ(manager->StartupLocaleCode(), "en");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(LocalizationManagerTest, TheStoredChoiceWinsInTheNextProcessAndRelabelsAtOnce) {
    {
        // The inner scope ends the first run, store included, before the second opens the same
        // folder.
        Process first = Launch("en");
        EXPECT_EQ(first.prefs->GetLocalCode(), "en");  // a first launch stores the system's code
        auto* label = Engine::GameObject::Create("Label");
        auto* text = label->AddComponent<Engine::Text>();
        label->AddComponent<Engine::LocalizedText>()->SetEntry("Texts", "UI_Paused");
        EXPECT_EQ(text->text(), "Paused");
        // One event has three effects, all in place when Invoke returns: the locale changes, the
        // existing label is rewritten and the choice reaches the preferences.
        UI::LanguageSelectPanel::LocalChanged.Invoke(first.manager->LocalDataByEnum(Locales::Turkish));
        EXPECT_EQ(text->text(), "Duraklatıldı");
        EXPECT_EQ(first.prefs->GetLocalCode(), "tr");
        // Writes the choice to disk, which is all that the second launch can read it from.
        ASSERT_TRUE(first.prefs->Flush());
    }
    // The device language is English again, so Turkish can come only from the stored choice.
    Process second = Launch("en");
    EXPECT_EQ(Localization::SelectedLocale(), "tr");
    auto* label = Engine::GameObject::Create("Label");
    auto* text = label->AddComponent<Engine::Text>();
    label->AddComponent<Engine::LocalizedText>()->SetEntry("Texts", "UI_Go");
    EXPECT_EQ(text->text(), "BAŞLA");
}

}  // namespace
