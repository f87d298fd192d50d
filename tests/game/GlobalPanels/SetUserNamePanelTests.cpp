/*
 * Drives the name and age popup as a player would, by typing, dragging the slider and pressing
 * Apply, then reads the outcome from the controller, the store and the popup's place on the
 * canvas. A valid name stores both values, runs the callback and moves the popup to
 * "InactivePopups". A rejected one leaves the popup open and blinks the hint. Apply in the fixture
 * returns true when the press landed, so each test reads acceptance from these effects instead.
 * Blink timing is counted in frames, 30 of them making half a second.
 */
#include <string>
#include <vector>

#include "GlobalPanelsTest.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace GlobalPanelsTests {
namespace {

std::string Repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

struct NameCase {
    const char* label;
    // The raw UTF-8 bytes; the limit of 6 to 20 applies to code points, so size() of this string
    // is not the length that is judged.
    std::string name;
    bool accepted;
};

class SetUserNamePanelTest : public GlobalPanelsTest {};

TEST_F(SetUserNamePanelTest, ApplyAcceptsSixToTwentyCodePointsAsTypedAndRejectsTheRest) {
    // 5 and 21 lie just outside the limits, 6 and 20 just inside. Blanks count like any other
    // character and are not trimmed, so six of them form a valid name.
    const std::vector<NameCase> cases = {
        {"five letters", "abcde", false},
        {"six letters", "abcdef", true},
        {"twenty letters", Repeat("a", 20), true},
        {"twenty-one letters", Repeat("a", 21), false},
        {"six blanks", "      ", true},
        {"empty", "", false},
        // Each of these letters is two bytes: counted in bytes, 11 would be too long and 3 long enough.
        {"eleven Turkish letters", Repeat("\xC4\x9F", 11), true},
        {"three Turkish letters", "\xC3\xA7\xC4\x9F\xC4\xB1", false},
        {"twenty-one Turkish letters", Repeat("\xC5\x9F", 21), false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.label);
        controller->SetUsername("");
        // -7 differs both from the slider's 5 and from the -1 that StoredAge gives for a missing
        // key. A rejected name must leave exactly -7, and an accepted one must replace it with 5.
        manager->SetAge(-7);
        int callbacks = 0;
        OpenPopup([&] { ++callbacks; });
        ASSERT_EQ(ParentName(&Popup()), "OpenPopups");

        ASSERT_TRUE(Apply(c.name));
        if (c.accepted) {
            EXPECT_EQ(controller->GetUsername(), c.name);
            EXPECT_EQ(StoredAge(), 5);
            EXPECT_EQ(callbacks, 1);
            EXPECT_EQ(ParentName(&Popup()), "InactivePopups");
            EXPECT_FALSE(Popup().gameObject()->activeSelf());
            // An accepted name starts no blink, and none is left over from an earlier rejected
            // case.
            EXPECT_FLOAT_EQ(Popup().InfoText()->color().a, 1.0f);
        } else {
            EXPECT_EQ(controller->GetUsername(), "");
            EXPECT_EQ(StoredAge(), -7);
            EXPECT_EQ(callbacks, 0);
            EXPECT_EQ(ParentName(&Popup()), "OpenPopups");
            EXPECT_TRUE(Popup().gameObject()->activeSelf());
            // The hint is mid-blink one frame after the press.
            EXPECT_LT(Popup().InfoText()->color().a, 1.0f);
            // A rejected popup stays open, so the test closes it itself. 40 frames outlast the
            // half-second blink, and the next case starts with the hint at full alpha.
            global.manager->HidePanel(Popup(), {}, true);
            Step(40);
        }
    }
}

TEST_F(SetUserNamePanelTest, ARejectedNameBlinksTheHintBackToItsAlphaAndRepeatedPressesNeverLeaveItDim) {
    OpenPopup();
    Engine::Text* hint = Popup().InfoText();
    ASSERT_FLOAT_EQ(hint->color().a, 1.0f);

    // "short" has five letters, one too few. The frame inside Apply already moves the blink, so
    // the dip can be read straight away.
    ASSERT_TRUE(Apply("short"));
    const float dipped = hint->color().a;
    EXPECT_LT(dipped, 1.0f);
    // The blink dims the hint to half its alpha at the lowest and never hides it.
    EXPECT_GE(dipped, 0.5f);
    // Ten legs of 0.05 s: after half a second it is back where it started.
    Step(29);
    EXPECT_FLOAT_EQ(hint->color().a, 1.0f);

    // Pressed again while dimmed, the blink starts over from the resting alpha, not from the dip.
    ASSERT_TRUE(Apply("short"));
    ASSERT_LT(hint->color().a, 1.0f);
    // Had the second blink taken the dimmed alpha as its resting value, the hint would end below 1
    // for good.
    ASSERT_TRUE(Apply("tiny"));
    Step(5);
    EXPECT_LT(hint->color().a, 1.0f) << "the second press keeps the hint blinking";
    // One frame in Apply, 5 and then 30 make 36 frames, or 0.6 s since the last press, enough for
    // the half-second blink to finish.
    Step(30);
    EXPECT_FLOAT_EQ(hint->color().a, 1.0f);
    EXPECT_EQ(controller->GetUsername(), "");
    EXPECT_FALSE(AgeStored());
}

struct AgeCase {
    float dragTo;
    bool wholeNumbers;
    const char* shown;
    int stored;
};

TEST_F(SetUserNamePanelTest, TheAgeTextShowsTheSliderTruncatedAndApplyStoresTheSame) {
    // Truncating keeps 17.9 at 17, still a child, where rounding would make it 18. In whole-number
    // mode the slider itself rounds first, and 150 is held at its maximum of 99.
    const std::vector<AgeCase> cases = {
        {17.9f, false, "17", 17},
        {18.0f, false, "18", 18},
        {5.2f, false, "5", 5},
        {98.99f, false, "98", 98},
        // The built slider takes whole years: 17.6 rounds to 18 before the text sees it.
        {17.6f, true, "18", 18},
        {150.0f, true, "99", 99},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.dragTo);
        OpenPopup();
        Engine::Slider* slider = Popup().AgeSlider();
        // Has to be set before the drag, because the mode decides which value the slider takes and
        // so what the text receives.
        slider->SetWholeNumbers(c.wholeNumbers);
        ASSERT_TRUE(eventSystem->Drag(*slider, c.dragTo));
        Step();
        EXPECT_EQ(Popup().AgeText()->text(), c.shown);

        ASSERT_TRUE(Apply("player-one"));
        EXPECT_EQ(StoredAge(), c.stored);
        // The limit is exclusive: 17 counts as a child, 18 does not.
        EXPECT_EQ(manager->IsAChild(), c.stored < 18);
    }
}

TEST_F(SetUserNamePanelTest, IsBuiltAsAHiddenPopupWithAWholeYearSliderFromFiveAndTheHint) {
    UI::SetUserNamePanel& popup = Popup();
    EXPECT_EQ(UI::SetUserNamePanel::Instance(), &popup);
    EXPECT_TRUE(popup.IsPopup());
    EXPECT_FALSE(popup.IsOpenByDefault());
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    EXPECT_EQ(ParentName(&popup), "InactivePopups");

    Engine::Slider* slider = popup.AgeSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->wholeNumbers());
    EXPECT_FLOAT_EQ(slider->minValue(), 5);
    EXPECT_FLOAT_EQ(slider->maxValue(), 99);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_EQ(popup.AgeText()->text(), "5");
    EXPECT_EQ(popup.InfoText()->text(), "6 to 20 characters");
    EXPECT_EQ(popup.UserNameInputField()->text(), "");

    // Preparing again (a re-run of start-up) leaves one listener on each control.
    global.manager->Initialize();
    EXPECT_EQ(popup.ApplyButton()->onClick().listenerCount(), 1);
    EXPECT_EQ(slider->onValueChanged().listenerCount(), 1);

    // An untouched slider stores 5, which counts as a child.
    OpenPopup();
    ASSERT_TRUE(Apply("newplayer"));
    EXPECT_EQ(StoredAge(), 5);
    EXPECT_TRUE(manager->IsAChild());
}

TEST_F(SetUserNamePanelTest, TheCallbackRunsOnceAfterBothValuesAreStoredAndReopeningKeepsTheFields) {
    std::vector<std::string> seen;
    const std::size_t stepsBefore = steps->Steps().size();
    OpenPopup([&] {
        // Reads both values at the moment of the call, so "kaplan/33" proves that name and age
        // were stored before the callback ran.
        seen.push_back(controller->GetUsername() + "/" + std::to_string(StoredAge()));
    });
    ASSERT_TRUE(eventSystem->Drag(*Popup().AgeSlider(), 33));
    ASSERT_TRUE(Apply("kaplan"));
    EXPECT_EQ(seen, (std::vector<std::string>{"kaplan/33"}));
    // Local only: the name is no counted change and sends nothing.
    EXPECT_EQ(steps->Steps().size(), stepsBefore);

    // A new opening with the placeholder record has no callback, and the fields keep their values.
    OpenPopup();
    EXPECT_EQ(Popup().UserNameInputField()->text(), "kaplan");
    EXPECT_FLOAT_EQ(Popup().AgeSlider()->value(), 33);
    ASSERT_TRUE(Apply("kaplan2"));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(controller->GetUsername(), "kaplan2");
}

TEST_F(SetUserNamePanelTest, ASceneChangeHidesTheOpenPopupAtOnceAndStoresNothing) {
    int callbacks = 0;
    OpenPopup([&] { ++callbacks; });
    // Both fields are filled with valid values, so an accidental Apply on closing would show up in
    // the store.
    Popup().UserNameInputField()->SetText("unsent-name");
    ASSERT_TRUE(eventSystem->Drag(*Popup().AgeSlider(), 40));

    // Hides and moves the popup within the call, without waiting for a closing animation to run
    // over later frames.
    global.manager->CatchScreensForNotDestroyWhenSceneTransfer();
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
    EXPECT_EQ(ParentName(&Popup()), "InactivePopups");
    Step();
    EXPECT_EQ(controller->GetUsername(), "");
    EXPECT_FALSE(AgeStored());
    EXPECT_EQ(callbacks, 0);
    // The hidden popup's button can't be reached by the hit test, so nothing can be submitted
    // after the change.
    EXPECT_FALSE(eventSystem->Click(*Popup().ApplyButton()));
}

TEST_F(SetUserNamePanelTest, TheOpenPopupShutsOffTheSceneControlsBelowIt) {
    Engine::RectTransform* sceneRoot = Engine::RectTransform::CreateObject("SceneCanvas");
    sceneRoot->gameObject()->AddComponent<Engine::Canvas>()->SetSortOrder(0);
    Engine::RectTransform* buttonRect = Engine::RectTransform::CreateObject("SceneButton", sceneRoot);
    // Only the size is set, so the button stays at its default place on the canvas, where the open
    // popup covers it.
    buttonRect->SetSizeDelta({400, 200});
    buttonRect->gameObject()->AddComponent<Engine::Image>();
    auto* sceneButton = buttonRect->gameObject()->AddComponent<Engine::Button>();
    int presses = 0;
    sceneButton->onClick().AddListener([&] { ++presses; });
    Step();

    // First of the two presses that count. The click under the open popup adds none, and the one
    // after Apply has closed it makes 2.
    EXPECT_TRUE(eventSystem->Click(*sceneButton)) << "the hidden popup and the global canvas take no touch";
    OpenPopup();
    EXPECT_FALSE(eventSystem->Click(*sceneButton));
    ASSERT_TRUE(Apply("abcdefg"));
    EXPECT_TRUE(eventSystem->Click(*sceneButton));
    EXPECT_EQ(presses, 2);
}

TEST_F(SetUserNamePanelTest, MissingServicesAreReportedAndTheValidNameStillClosesThePopup) {
    // The age goes through the data manager and not the controller, so 5 is still stored while the
    // name is dropped with one logged message.
    controller.reset();
    OpenPopup();
    ASSERT_TRUE(Apply("orphaned"));
    EXPECT_EQ(log.Count("SetUserNamePanel has no PlayerDataController; the user name is not stored"), 1);
    EXPECT_EQ(StoredAge(), 5);
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
}

}  // namespace
}  // namespace GlobalPanelsTests
