/*
 * Checks how text is measured and shown: what counts as markup, how glyphs and lengths are
 * counted, and what an input field hands to the label that displays it. Tables of strings drive
 * the first two tests, with new components for each row. The last test takes one field and one
 * label through a series of changes, so its expectations depend on the order of the calls.
 */
#include <optional>
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/io/Utf8.h"

using namespace Engine;

namespace {

class TextTest : public TestSupport::EngineTest {};

TEST_F(TextTest, OnlyTheMonospaceTagIsMarkupAndOnlyWhenRichTextIsOn) {
    struct Case {
        const char* text;
        bool rich;
        // Has no value as soon as one glyph lies outside a tag, like the c after the closing tag
        // below. An empty text has a width of 0 instead.
        std::optional<float> width;
        std::size_t glyphs;
    };
    // Widths add up glyph by glyph under the tag then in force: 10 + 20 + 20 = 50 for the row with
    // two tags. Accepted tags add no glyphs, while the literal <b>1</b> counts as 8, so 8 * 20 =
    // 160.
    const std::vector<Case> cases = {
        {"<mspace=50px>000000", true, 300, 6},
        {"<mspace=50px>1234567", true, 350, 7},
        {"<mspace=50px>000000", false, std::nullopt, 19},  // shown literally
        {"", true, 0, 0},
        {"plain", true, std::nullopt, 5},
        {"<mspace=12.5px>ab</mspace>", true, 25, 2},
        {"<mspace=10px>ab</mspace>c", true, std::nullopt, 3},
        {"<mspace=10px>a<mspace=20px>bb", true, 50, 3},
        {"<mspace=40px>çğü", true, 120, 3},           // glyphs are code points, not bytes
        {"<mspace=20px><b>1</b>", true, 160, 8},     // any other tag is text
        {"<mspace=px>12", true, std::nullopt, 13},    // a malformed tag is text too
        {"<mspace=5.px>1", true, std::nullopt, 14},
        {"<mspace=-5px>1", true, std::nullopt, 14},
        {"<mspace=8px>a<", true, 16, 2},
        {"<mspace=10px></mspace><mspace=30px>x", true, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.rich ? " (rich)" : " (plain)"));
        auto* label = GameObject::Create("Label")->AddComponent<Text>();
        label->SetRichText(c.rich);
        label->SetText(c.text);
        EXPECT_EQ(label->text(), c.text);  // the string is kept as given
        EXPECT_EQ(label->MonospaceWidth(), c.width);
        EXPECT_EQ(label->GlyphCount(), c.glyphs);
    }
}

TEST_F(TextTest, LengthsCountCodePointsNotBytes) {
    struct Case {
        const char* text;
        std::size_t bytes, codePoints;
    };
    // Bytes that form no valid sequence count as one each, so damaged input still has a definite
    // length.
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"tulvermink", 10, 10},
        {"Çağrı", 8, 5},
        {"İstanbul", 9, 8},
        {"ĞÜŞİÖÇğüşıöç", 24, 12},
        {"ılık şöğüş", 17, 10},
        {"koş 🙂", 9, 5},
        {"\xC3", 1, 1},          // a sequence cut short
        {"\xFF\xFE" "ab", 4, 4},  // bytes that start nothing
        {"\xE2\x82", 2, 2},
        {"\xC0\xAF", 2, 2},      // an overlong form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Guards the table itself: Çağrı has three letters of two bytes and two of one, 8 bytes
        // for 5 code points.
        EXPECT_EQ(std::string(c.text).size(), c.bytes);
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.codePoints);
        auto* field = GameObject::Create("Name")->AddComponent<InputField>();
        field->SetText(c.text);
        EXPECT_EQ(field->length(), c.codePoints);
        field->SetPasswordMode(true);
        EXPECT_EQ(field->displayText(), std::string(c.codePoints, '*'));
    }
}

TEST_F(TextTest, AnInputFieldReportsChangesAndShowsItsTextLiterally) {
    auto* field = GameObject::Create("Name")->AddComponent<InputField>();
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    label->SetRichText(true);
    field->SetTextComponent(label);
    // Attaching the label switches its rich text off, so a tag typed by the user stays visible as
    // text.
    EXPECT_FALSE(label->richText());
    std::vector<std::string> seen;
    field->onValueChanged().AddListener([&](const std::string& text) { seen.push_back(text); });

    field->SetText("<mspace=9px>Şule");
    field->SetText("<mspace=9px>Şule");  // unchanged
    field->SetTextWithoutNotify("Ayşe");
    field->SetText("Ayşegül");
    // The silent Ayşe and the repeated text are missing from the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"<mspace=9px>Şule", "Ayşegül"}));
    EXPECT_EQ(label->text(), "Ayşegül");

    field->SetPasswordMode(true);
    // Only the label is masked, with one asterisk for each of the 7 code points; the field keeps
    // the real text, which is what lets the mask come off again below.
    EXPECT_EQ(label->text(), "*******");
    EXPECT_EQ(field->text(), "Ayşegül");
    field->SetText("gizli şifre");
    EXPECT_EQ(label->text(), "***********");
    field->SetPasswordMode(false);
    EXPECT_EQ(label->text(), "gizli şifre");
}

}  // namespace
