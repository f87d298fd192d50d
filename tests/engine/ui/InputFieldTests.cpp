/*
 * Checks text entry from two sides. The first fixture calls the field directly for the character
 * limit, change and end events and password masking; the second sends taps, text and keys through
 * a canvas and the event system, which tracks the field being edited. Both fixtures record events
 * in vectors, so a check can tell what was raised and in which order. Scripted input is queued for
 * a coming frame and takes effect when Step runs that frame.
 */
#include <string>
#include <vector>

#include "UITest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/io/Utf8.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace Engine;

namespace {

class InputFieldTest : public TestSupport::EngineTest {
protected:
    InputField* MakeField(std::size_t limit) {
        auto* field = GameObject::Create("Field")->AddComponent<InputField>();
        // The limit is set before the listeners are attached, so the vectors hold just what a test
        // does afterwards. A limit of 0 means none.
        field->SetCharacterLimit(limit);
        field->onValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit().AddListener([this](const std::string& text) { ends.push_back(text); });
        return field;
    }
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, Utf16LengthCountsTwoUnitsAboveTheBasicPlane) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    // The last literal is split because a hex escape takes every hex digit that follows, and the
    // letter a is one: joined up, it would be a single escape too large for a char.
    const Case cases[] = {
        {"", 0},
        {"abcdef", 6},
        {"şifreğ", 6},             // two-byte letters are one unit each
        {"€uro", 4},               // a three-byte sign is one unit
        {"ab🙂", 4},               // an emoji is a surrogate pair
        {"🙂🙂🙂", 6},
        {"\xF0\x9F\x99", 3},       // a cut emoji: each byte shows as one replacement
        {"\xFF" "a", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.units);
    }
}

TEST_F(InputFieldTest, TheLimitCutsTypedPastedAndSetTextAtCodePoints) {
    // The limit counts code points, not bytes or UTF-16 units: five emoji fit although they take
    // 10 units and 20 bytes.
    InputField* field = MakeField(5);
    field->InsertText("ab");
    field->InsertText("çğüşö");  // only three fit
    EXPECT_EQ(field->text(), "abçğü");
    field->InsertText("x");  // full: nothing changes, nothing is raised
    // Two entries for three inserts: the second was cut to 3 of its 5 letters because 2 of the 5
    // places were taken, and the third found no room.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abçğü"}));

    field->SetText("🙂🙂🙂🙂🙂🙂🙂");
    EXPECT_EQ(field->text(), "🙂🙂🙂🙂🙂");
    EXPECT_EQ(field->length(), 5u);

    // A lower limit cuts what is there and says so.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "🙂🙂");
    EXPECT_EQ(changes.back(), "🙂🙂");
}

TEST_F(InputFieldTest, AHugePasteKeepsOnlyTheLimitAndEndEditReportsTheText) {
    InputField* field = MakeField(254);
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    field->SetTextComponent(label);
    field->InsertText(std::string(100000, 'a'));
    EXPECT_EQ(field->text(), std::string(254, 'a'));
    EXPECT_EQ(label->text(), std::string(254, 'a'));
    field->EndEdit();
    EXPECT_EQ(ends, (std::vector<std::string>{std::string(254, 'a')}));

    // Without a limit everything is kept.
    InputField* open = MakeField(0);
    open->InsertText(std::string(3000, 'b'));
    EXPECT_EQ(open->length(), 3000u);
}

TEST_F(InputFieldTest, APasswordIsShownMaskedWhileTypedIn) {
    InputField* field = MakeField(128);
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetPasswordMode(true);
    field->InsertText("gizli");
    field->InsertText("🙂");
    EXPECT_EQ(field->text(), "gizli🙂");
    // One star per code point: five letters and one emoji give six, though the text is 9 bytes
    // long.
    EXPECT_EQ(label->text(), "******");
    EXPECT_EQ(field->displayText(), "******");
}

}  // namespace

namespace {

class InputFieldEditingTest : public UITestSupport::UITest {
protected:
    InputField* MakeField(const std::string& name, Engine::Component* parent, Rect r, std::size_t limit) {
        auto* field = MakeImage(name, parent, r)->gameObject()->AddComponent<InputField>();
        field->SetCharacterLimit(limit);
        field->onEndEdit().AddListener([this, name](const std::string& text) { ends.push_back(name + ":" + text); });
        return field;
    }
    void TypeNext(const std::string& text) {
        // The next frame is the one the Step below runs, so the text arrives in it.
        input.Text(Time::frameCount() + 1, text);
        Step();
    }
    void PressNext(KeyCode key) {
        const std::int64_t frame = Time::frameCount() + 1;
        // Down and up take a frame each, hence Step(2); a later call then starts with the key
        // released.
        input.KeyDown(frame, key).KeyUp(frame + 1, key);
        Step(2);
    }
    std::vector<std::string> ends;
};

TEST_F(InputFieldEditingTest, AClickedFieldTakesTypingAndPastesUntilReturnOrAPressElsewhere) {
    Canvas* canvas = MakeCanvas("Canvas");
    InputField* email = MakeField("Email", canvas, {0, 0, 200, 50}, 10);
    InputField* name = MakeField("Name", canvas, {0, 100, 200, 50}, 0);
    MakeImage("Backdrop", canvas, {300, 0, 100, 100});

    TypeNext("ignored");  // nothing is being edited yet
    EXPECT_EQ(email->text(), "");
    Tap({10, 10});
    EXPECT_EQ(events->editing(), email);
    TypeNext("ayşe@");
    // The text so far fills five of the ten places, so five of these get in.
    TypeNext(std::string(100000, 'x'));  // a paste, cut at the limit
    EXPECT_EQ(email->text(), "ayşe@xxxxx");
    PressNext(KeyCode::Backspace);
    PressNext(KeyCode::Backspace);
    EXPECT_EQ(email->text(), "ayşe@xxx");
    EXPECT_TRUE(ends.empty());

    // Another field takes the focus; the first one ends its editing.
    Tap({10, 110});
    EXPECT_EQ(events->editing(), name);
    EXPECT_EQ(ends, (std::vector<std::string>{"Email:ayşe@xxx"}));
    TypeNext("Ayşe");
    PressNext(KeyCode::Return);
    EXPECT_EQ(events->editing(), nullptr);
    EXPECT_EQ(ends.back(), "Name:Ayşe");
    TypeNext("more");
    EXPECT_EQ(name->text(), "Ayşe");

    // A press on anything else ends the editing too, and so does the field going away.
    Tap({10, 110});
    Tap({350, 50});
    EXPECT_EQ(events->editing(), nullptr);
    // Email ended once and Name twice, by Return and by this press on Backdrop, which covers x
    // 300..400 and y 0..100.
    EXPECT_EQ(ends.size(), 3u);
    Tap({10, 10});
    email->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(events->editing(), nullptr);
    EXPECT_EQ(ends.back(), "Email:ayşe@xxx");
}

TEST_F(InputFieldEditingTest, BackspaceRemovesWholeCharacters) {
    InputField* field = MakeField("Field", MakeCanvas("Canvas"), {0, 0, 200, 50}, 0);
    field->SetText("a🙂ğ");
    field->DeleteBackward();
    EXPECT_EQ(field->text(), "a🙂");
    field->DeleteBackward();
    EXPECT_EQ(field->text(), "a");
    field->DeleteBackward();
    // This fourth call meets an empty text and must leave it empty.
    field->DeleteBackward();
    EXPECT_EQ(field->text(), "");
}

}  // namespace
