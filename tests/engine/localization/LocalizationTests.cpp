/*
 * Drives the localization system through its start, the choice of a locale, lookups with fallback,
 * argument substitution and labels that follow the selection. The fixture writes a locale list and
 * one table per locale under a temporary assets root. A test changes those files or sets the
 * device language first, then calls Start, which steps frames until the start task ends. The state
 * of Localization is static, so a test that starts it more than once calls ResetForTests in
 * between.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/io/AssetPaths.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizedText.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Text.h"

using namespace Engine;
using TestSupport::EngineTest;

namespace {

// A small localization folder of the test's own, in place of the shipped assets.
class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _shippedRoot = AssetPaths::Root();
        AssetPaths::SetRoot(_folder.Path().string());
        std::filesystem::create_directories(_folder.Path() / "localization");
        Write("Locales.json", R"({"locales": ["en", "tr"], "fallback": "en"})");
        // The keys have set roles: OnlyEnglish forces the fallback, Count swaps its placeholders
        // in Turkish, and Number is not a string, so loading this table logs one error.
        Write("Texts.en.json", R"({"Hello": "Hello", "OnlyEnglish": "English only", "Count": "Collect {0} of {1}",
                                  "Braces": "{{0}} is {0}", "Number": 5})");
        Write("Texts.tr.json", R"({"Hello": "Merhaba", "Count": "{1} içinden {0} topla", "Chars": "ĞÜŞİÖÇ ğüşıöç"})");
    }
    void TearDown() override {
        AssetPaths::SetRoot(_shippedRoot);
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        TestSupport::WriteWholeFile(_folder.Path() / "localization" / name, text);
    }
    // Starts the system and steps until it is up; false when it failed.
    bool Start(int maxFrames = 5) {
        // The task is kept in a member so that a test can still ask how it ended, for instance
        // with IsFaulted, after Start has returned false.
        _task = Localization::InitializeAsync();
        // A start that is still pending after maxFrames steps makes Start return false, just as a
        // faulted one does.
        for (int i = 0; i < maxFrames && !_task.IsCompleted(); ++i) Step();
        return _task.IsCompletedSuccessfully();
    }

    TestSupport::StorageTempFolder _folder;
    std::string _shippedRoot;
    Task<void> _task;
};

TEST_F(LocalizationTest, StartsInTheNextFrameAndASecondCallIsAlreadyDone) {
    EXPECT_EQ(Localization::GetString("Texts", "Hello"), "Hello");  // before: the key
    EXPECT_FALSE(Localization::SelectedLocale());
    _task = Localization::InitializeAsync();
    EXPECT_FALSE(_task.IsCompleted());
    Step();
    ASSERT_TRUE(_task.IsCompletedSuccessfully());
    EXPECT_EQ(Localization::AvailableLocales(), (std::vector<std::string>{"en", "tr"}));
    EXPECT_EQ(Localization::SelectedLocale(), "en");  // the desktop reports no language
    // No Step follows this call: with the system already up, the returned task is complete from
    // the beginning.
    auto again = Localization::InitializeAsync();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(LocalizationTest, TheDeviceLanguagePicksTheStartingLocaleWhenListed) {
    Localization::SetDeviceLanguage("tr");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Localization::SelectedLocale(), "tr");
    // Without the reset the next start would count as already done and "tr" would stay selected.
    Localization::ResetForTests();
    // "TR" does not equal the listed "tr", so the start takes the fallback "en".
    Localization::SetDeviceLanguage("TR");  // codes are compared as they are
    ASSERT_TRUE(Start());
    EXPECT_EQ(Localization::SelectedLocale(), "en");
}

TEST_F(LocalizationTest, AStartFailsOnlyWithoutAUsableList) {
    // In order: an empty text, an array in place of the object, an empty list, an entry that is
    // not a string, and no list at all. A missing fallback alone is no failure, as the list
    // written further down has none and starts.
    const std::vector<std::string> lists = {"", "[]", R"({"locales": []})", R"({"locales": [1]})", R"({"fallback": "en"})"};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        Localization::ResetForTests();
        Write("Locales.json", list);
        EXPECT_FALSE(Start());
        EXPECT_TRUE(_task.IsFaulted());
        EXPECT_FALSE(Localization::IsInitialized());
        EXPECT_EQ(Localization::GetString("Texts", "Hello"), "Hello");
    }
    // The test hooks: extra frames, then a failure.
    Localization::ResetForTests();
    Write("Locales.json", R"({"locales": ["en", "tr"]})");
    // Three extra frames come on top of the usual one, so the start is pending after three steps
    // and complete after the fourth.
    Localization::SetInitializeExtraFrames(3);
    _task = Localization::InitializeAsync();
    Step(3);
    EXPECT_FALSE(_task.IsCompleted());
    Step();
    EXPECT_TRUE(_task.IsCompletedSuccessfully());
    Localization::ResetForTests();
    // The list on disk is still usable here, so the fault comes from the hook alone.
    Localization::SetInitializeFails(true);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(_task.IsFaulted());
}

TEST_F(LocalizationTest, ABrokenTableCountsAsMissingAndNamesItsFile) {
    Write("Texts.tr.json", "{not json");
    // A broken table does not stop the start; only the locale list can do that.
    ASSERT_TRUE(Start());
    // The English table's one value that is not a string, and the Turkish file.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Texts.en.json: entry Number must be a string"));
    EXPECT_TRUE(log.Contains("Texts.tr.json: the text is not a JSON object"));
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(Localization::GetString("Texts", "Hello"), "Hello");  // the English text
    // A value that is not a string is an error naming the key, and counts as missing.
    Localization::SelectLocaleAt(0);
    log.Clear();
    EXPECT_EQ(Localization::GetString("Texts", "Number"), "Number");
}

TEST_F(LocalizationTest, SelectionRaisesItsEventOnlyOnAChange) {
    ASSERT_TRUE(Start());
    std::vector<std::string> seen;
    Localization::SelectedLocaleChanged.Subscribe([&](const std::string& code) { seen.push_back(code); });
    // Index 0 is selected already, so this raises nothing. The first move to index 1 raises the
    // event and the repeated one does not, which leaves a single "tr" in seen.
    Localization::SelectLocaleAt(0);
    Localization::SelectLocaleAt(1);
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"tr"}));
    // With two locales the valid indexes are 0 and 1. A refused index leaves the selection as it
    // was, which the last line checks.
    EXPECT_THROW(Localization::SelectLocaleAt(2), LocalizationError);
    EXPECT_THROW(Localization::SelectLocaleAt(-1), LocalizationError);
    EXPECT_EQ(Localization::SelectedLocale(), "tr");
}

TEST_F(LocalizationTest, MissingTextsFallBackToEnglishThenToTheKeyWithOneWarningEach) {
    ASSERT_TRUE(Start());
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(Localization::GetString("Texts", "Hello"), "Merhaba");
    EXPECT_EQ(Localization::GetString("Texts", "Chars"), "ĞÜŞİÖÇ ğüşıöç");
    // Drops the errors and warnings logged so far, so the counts below start from zero.
    log.Clear();
    EXPECT_EQ(Localization::GetString("Texts", "OnlyEnglish"), "English only");
    EXPECT_EQ(Localization::GetString("Texts", "OnlyEnglish"), "English only");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(Localization::GetString("Texts", "Nowhere"), "Nowhere");
    // The first lookup of this key adds two warnings to the one for OnlyEnglish, and this repeat
    // adds none, which makes three.
    EXPECT_EQ(Localization::GetString("Texts", "Nowhere"), "Nowhere");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);  // missing in tr, then in en
    EXPECT_EQ(Localization::GetString("Other", "Hello"), "Hello");
}

TEST_F(LocalizationTest, ArgumentsAreSubstitutedInOnePass) {
    ASSERT_TRUE(Start());
    struct Row {
        const char* text;
        std::vector<LocalizedArgument> args;
        const char* expected;
    };
    // In the third row "{{" gives "{", the 0 is plain text, "}}" gives "}", and only the later {0}
    // becomes 7. A placeholder with an index beyond the arguments, a name, nothing inside or no
    // closing brace is copied as written.
    const std::vector<Row> rows = {
        {"Collect {0} coins", {std::int64_t{25}}, "Collect 25 coins"},
        {"{1} then {0}", {std::int64_t{-3}, std::string("x")}, "x then -3"},
        {"{{0}} is {0}", {std::int64_t{7}}, "{0} is 7"},
        {"}} and {{", {}, "} and {"},
        {"Hi {0}", {std::string("{0}<mspace=9px>{1}")}, "Hi {0}<mspace=9px>{1}"},  // never scanned again
        {"{2} stays", {std::int64_t{1}}, "{2} stays"},
        {"{x} {} {0", {std::int64_t{1}}, "{x} {} {0"},
        {"ĞÜŞ {0}", {std::string("İ")}, "ĞÜŞ İ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Localization::Format(row.text, row.args), row.expected);
    }
    Localization::SelectLocaleAt(1);
    // The arguments keep their numbers while the translation orders them: {1} comes first in the
    // Turkish text and gives 10, then {0} gives 3.
    EXPECT_EQ(Localization::GetString("Texts", "Count", {std::int64_t{3}, std::int64_t{10}}), "10 içinden 3 topla");
}

TEST_F(LocalizationTest, ALocalizedTextFollowsTheSelectionWhileItLives) {
    ASSERT_TRUE(Start());
    auto* object = GameObject::Create("Label");
    auto* text = object->AddComponent<Text>();
    auto* label = object->AddComponent<LocalizedText>();
    label->SetEntry("Texts", "Hello");
    EXPECT_EQ(text->text(), "Hello");
    Localization::SelectLocaleAt(1);
    EXPECT_EQ(text->text(), "Merhaba");
    // Switching the object off and on would show up as a second subscriber below if enabling
    // subscribed without a matching removal.
    object->SetActive(false);
    object->SetActive(true);
    label->SetEntry("Texts", "Count", {std::int64_t{1}, std::int64_t{2}});
    EXPECT_EQ(text->text(), "2 içinden 1 topla");
    const int subscribers = Localization::SelectedLocaleChanged.SubscriberCount();
    EXPECT_EQ(subscribers, 1);  // re-enabling adds none
    // The destruction has taken effect after the next Step. The label must have left the static
    // event by then, or a later locale change would reach a destroyed component.
    Destroy(object);
    Step();
    EXPECT_EQ(Localization::SelectedLocaleChanged.SubscriberCount(), 0);
    EXPECT_NO_THROW(Localization::SelectLocaleAt(0));
}

TEST_F(LocalizationTest, LabelsMadeBeforeTheStartShowTheirTextsOnceItCompletes) {
    // Turkish is chosen because its text differs from the key "Hello", so the last check cannot
    // pass by showing the key.
    Localization::SetDeviceLanguage("tr");
    auto* object = GameObject::Create("Label");
    auto* text = object->AddComponent<Text>();
    text->SetText("Hello (authored)");
    object->AddComponent<LocalizedText>()->SetEntry("Texts", "Hello");
    EXPECT_EQ(text->text(), "Hello (authored)");  // kept until the tables are up
    // Nothing selects a locale or touches the label after this, so the completed start itself must
    // refresh it.
    ASSERT_TRUE(Start());
    EXPECT_EQ(text->text(), "Merhaba");
}

}  // namespace
