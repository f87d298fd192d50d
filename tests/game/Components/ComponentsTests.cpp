/*
 * Builds small UI components by hand on a canvas, hands them their parts, drives them through
 * their public calls or a button's click event, and checks what they show or raise. The fixture
 * supplies the canvas and two helpers that create rects and labels, and the tests read back texts,
 * sprites, colours, positions and active flags. Behaviour that takes time is advanced with Step,
 * where 60 frames make one second, so expected values follow from the frame count. Toggles get a
 * recording subclass, because the order of events and animations matters there as much as the end
 * state.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "UI/Components/CharacterSkinButton.h"
#include "UI/Components/HoveredButton.h"
#include "UI/Components/LanguageButton.h"
#include "UI/Components/LeaderboardPlayer.h"
#include "UI/Components/LoadingCircle.h"
#include "UI/Components/RemainingTime.h"
#include "UI/Components/ScreenDimSetter.h"
#include "UI/Components/SliderEndDragTrigger.h"
#include "UI/Components/ToggleButton.h"
#include "UI/Components/ToggleImageButton.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace TulverminkRemaster;
using namespace TulverminkRemaster::UI;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::TimeSpan;

namespace {

// Gives the tests a canvas to parent their objects to. The pointers handed out are plain and
// nothing here deletes them.
class ComponentsTest : public TestSupport::EngineTest {
protected:
    // The base set-up runs first, since the canvas is itself an engine object.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
    }
    // A null parent means the canvas, so a rect created without one still ends up under it.
    RectTransform* Rect(const std::string& name, RectTransform* parent = nullptr) {
        return RectTransform::CreateObject(name, parent ? parent : canvas);
    }
    Engine::Text* Label(const std::string& name, RectTransform* parent = nullptr) {
        return Rect(name, parent)->gameObject()->AddComponent<Engine::Text>();
    }
    RectTransform* canvas = nullptr;
};

// The tile is filled repeatedly, as a reused tile would be, so each Initialize has to replace what
// the previous one left behind.
TEST_F(ComponentsTest, ACharacterTileShowsItsTierMarksAndOneClickAction) {
    auto* tile = Rect("Tile")->gameObject()->AddComponent<CharacterSkinButton>();
    auto* background = Rect("Background")->gameObject()->AddComponent<Engine::Image>();
    auto* portrait = Rect("Portrait")->gameObject()->AddComponent<Engine::Image>();
    auto* button = background->gameObject()->AddComponent<Engine::Button>();
    GameObject* selected = Rect("Selected")->gameObject();
    GameObject* locked = Rect("Locked")->gameObject();
    tile->SetParts(background, portrait, button, selected, locked);
    struct Row {
        Services::CharacterMarketButtonType type;
        const char* background;
    };
    // The last row passes 9, which is cast to the enum without being checked, and expects the
    // normal background instead of a failure or an empty sprite.
    const std::vector<Row> rows = {
        {Services::CharacterMarketButtonType::Premium, "sprites/tiles/premium.png"},
        {Services::CharacterMarketButtonType::Mid, "sprites/tiles/mid.png"},
        {Services::CharacterMarketButtonType::Normal, "sprites/tiles/normal.png"},
        {static_cast<Services::CharacterMarketButtonType>(9), "sprites/tiles/normal.png"},  // kept
    };
    int clicks = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.background);
        // The two flags are selected, then locked. Each round passes a new callback that raises
        // the same counter, so leftover bindings would show up as extra clicks.
        tile->Initialize(row.type, {"sprites/characters/vega_heart.png"}, true, false, [&] { ++clicks; });
        EXPECT_EQ(background->sprite().path, row.background);
    }
    EXPECT_EQ(portrait->sprite().path, "sprites/characters/vega_heart.png");
    EXPECT_TRUE(selected->activeSelf());
    EXPECT_FALSE(locked->activeSelf());
    // Swaps both flags, which proves that the marks are switched off again and not only on. The
    // empty portrait is accepted as well.
    tile->Initialize(Services::CharacterMarketButtonType::Mid, {}, false, true, [&] { ++clicks; });
    EXPECT_FALSE(selected->activeSelf());
    EXPECT_TRUE(locked->activeSelf());
    // Four rows plus the call above make five fills. If each fill added a listener, this single
    // click would count 5.
    button->onClick().Invoke();
    EXPECT_EQ(clicks, 1);  // filled five times, bound once
}

TEST_F(ComponentsTest, ALeaderboardRowShowsRankTicketOutlineAndNamesLiterally) {
    auto* row = Rect("Row")->gameObject()->AddComponent<LeaderboardPlayer>();
    GameObject* bilet = Rect("Bilet")->gameObject();
    Engine::Text* order = Label("Order");
    Engine::Text* name = Label("Name");
    Engine::Text* score = Label("Score");
    GameObject* outline = Rect("Outline")->gameObject();
    row->SetParts(bilet, order, name, score, outline);

    // The first flag picks the ticket over the rank number and the last one shows the outline. A
    // rank of -1 has no number to show and reads as a dash.
    row->InitializeComponent({false, -1, "<mspace=9px>x", 1200, false});
    EXPECT_EQ(order->text(), "-");
    EXPECT_TRUE(order->gameObject()->activeSelf());
    EXPECT_FALSE(bilet->activeSelf());
    EXPECT_EQ(name->text(), "<mspace=9px>x");
    // Rich text has to be off for the name, or a player could format the row through markup in it.
    // The tag has 12 characters and the x makes 13.
    EXPECT_FALSE(name->richText());
    EXPECT_EQ(name->GlyphCount(), 13u);  // every character shown, the tag included
    EXPECT_EQ(score->text(), "1200");
    EXPECT_FALSE(outline->activeSelf());

    row->InitializeComponent({true, 3, "Ayşe", 50, true});
    // With the ticket shown the rank label is hidden, even though the rank 3 is a valid one.
    EXPECT_FALSE(order->gameObject()->activeSelf());
    EXPECT_TRUE(bilet->activeSelf());
    EXPECT_TRUE(outline->activeSelf());
    // Filling the same row without the ticket brings the number back, so nothing sticks from the
    // earlier call.
    row->InitializeComponent({false, 3, "Ayşe", 50, true});
    EXPECT_EQ(order->text(), "3");
}

TEST_F(ComponentsTest, RemainingTimeShowsDaysAndHoursOrHoursAndMinutes) {
    auto* display = Rect("Remaining")->gameObject()->AddComponent<RemainingTime>();
    Engine::Text* day = Label("Day");
    Engine::Text* hour = Label("Hour");
    Engine::Text* minute = Label("Minute");
    GameObject* dayGroup = Rect("DayGroup")->gameObject();
    GameObject* hourGroup = Rect("HourGroup")->gameObject();
    GameObject* minuteGroup = Rect("MinuteGroup")->gameObject();
    display->SetParts(day, hour, minute, dayGroup, hourGroup, minuteGroup);
    struct Row {
        TimeSpan span;
        const char* days;  // "" = group hidden
        const char* hours;
        const char* minutes;
    };
    // Only the leading units are shown. One day and 30 minutes gives just "1" day: the hours are 0
    // and hidden, and minutes are dropped once days show. Three hours keeps its "0" minutes.
    // Negative spans show 0 minutes, and the smallest tick count is included because its negation
    // does not fit in 64 bits.
    const std::vector<Row> rows = {
        {TimeSpan::FromDays(1) + TimeSpan::FromMinutes(30), "1", "", ""},
        {TimeSpan::FromHours(3), "", "3", "0"},
        {TimeSpan::FromMinutes(45), "", "", "45"},
        {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "2", "5", ""},
        {TimeSpan::FromMinutes(-30), "", "", "0"},
        {TimeSpan::FromTicks(INT64_MIN), "", "", "0"},
    };
    // Reads a hidden group as an empty string, so one comparison covers both the visibility and
    // the text. A label's old text inside a hidden group is ignored.
    auto shown = [](GameObject* group, Engine::Text* text) { return group->activeSelf() ? text->text() : std::string(); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.span.Ticks());
        display->InitializeComponent(row.span);
        EXPECT_EQ(shown(dayGroup, day), row.days);
        EXPECT_EQ(shown(hourGroup, hour), row.hours);
        EXPECT_EQ(shown(minuteGroup, minute), row.minutes);
    }
    Step(120);  // a snapshot: nothing counts down
    EXPECT_EQ(minute->text(), "0");
}

// Records the order of a toggle's events and animations.
class RecordingToggle : public UIToggle {
public:
    // Public because the subscribers in the test write to it too. Events and animations share one
    // list, which is what makes their relative order visible.
    std::vector<std::string> journal;

protected:
    // Replaces the animation with an entry in the journal, so the toggle needs no sprites,
    // positions or settings.
    void ToggleSetToOnAnim() override { journal.push_back("on anim"); }
    void ToggleSetToOffAnim() override { journal.push_back("off anim"); }
};

// A press changes the status, raises the event and then animates. A set animates first and raises
// only if its argument asks for it.
TEST_F(ComponentsTest, TogglesRaiseBeforeAnimatingAPressAndAfterASet) {
    auto* toggle = Rect("Toggle")->gameObject()->AddComponent<RecordingToggle>();
    EXPECT_FALSE(toggle->ToggleStatus());
    toggle->ToggleClicked.Subscribe([toggle](bool on) { toggle->journal.push_back(on ? "clicked on" : "clicked off"); });
    toggle->PressToggle();
    EXPECT_EQ(toggle->journal, (std::vector<std::string>{"clicked on", "on anim"}));

    // A subscriber that refuses the change sets it back; the press then plays the off animation.
    toggle->journal.clear();
    // Brings the toggle back to off without raising, which accounts for the first "off anim" in
    // the journal below.
    toggle->SetToggleOff(false);
    auto refuse = toggle->ToggleClicked.Subscribe([toggle](bool on) {
        if (on) toggle->SetToggleOff(false);
    });
    // The press turns the status on and raises "clicked on". The second subscriber then sets it
    // off, which animates once, and the press finally animates the status it finds, off again.
    // That makes two "off anim" entries at the end and no "on anim".
    toggle->PressToggle();
    EXPECT_EQ(toggle->journal, (std::vector<std::string>{"off anim", "clicked on", "off anim", "off anim"}));
    EXPECT_FALSE(toggle->ToggleStatus());
    // The refusing subscriber has to go before the next part, or the raised set below would be
    // turned back off.
    toggle->ToggleClicked.Unsubscribe(refuse);

    toggle->journal.clear();
    // The argument true raises after the animation, while the false on the next line leaves "off
    // anim" without an event.
    toggle->SetToggleOn(true);
    toggle->SetToggleOff(false);
    EXPECT_EQ(toggle->journal, (std::vector<std::string>{"on anim", "clicked on", "off anim"}));
    toggle->RemoveAllListeners();
    EXPECT_FALSE(toggle->ToggleClicked.HasSubscribers());
}

TEST_F(ComponentsTest, AToggleButtonSlidesItsKnobAndColourLinearly) {
    // Asserted and not merely expected, because the next line dereferences the instance.
    ASSERT_TRUE(UISettings::LoadAndInitialize());
    const UISettings& s = *UISettings::Instance();
    RectTransform* track = Rect("Track");
    RectTransform* onPos = Rect("On", track);
    RectTransform* offPos = Rect("Off", track);
    RectTransform* knob = Rect("Knob", track);
    onPos->SetAnchoredPosition({100, 0});
    offPos->SetAnchoredPosition({-100, 0});
    knob->SetAnchoredPosition({-100, 0});
    auto* image = knob->gameObject()->AddComponent<Engine::Image>();
    auto* toggle = track->gameObject()->AddComponent<ToggleButton>();
    toggle->SetParts(onPos, offPos, knob, image);

    // The slide is compared in the space of position(), not in anchored coordinates, so the start
    // is read here before the toggle moves the knob.
    const Engine::Vector2 from = knob->position();
    toggle->SetToggleOn(false);
    // Twelve frames make the 0.2 s slide, so after six a linear one is exactly midway. An eased
    // curve could pass the end checks, and this midpoint helps to tell them apart.
    Step(6);  // half of 0.2 s
    const Engine::Vector2 half = knob->position();
    EXPECT_NEAR(half.x, (from.x + onPos->position().x) / 2, 1.0f);
    EXPECT_NEAR(image->color().g, (1.0f + s.ToggleButtonOnColor().g) / 2, 0.02f);  // from white, linear
    Step(6);
    EXPECT_NEAR(knob->position().x, onPos->position().x, 0.01f);
    EXPECT_EQ(image->color(), s.ToggleButtonOnColor());
    // A press from on goes the other way, and a full twelve frames bring both knob and colour to
    // their off values.
    toggle->PressToggle();
    Step(12);
    EXPECT_NEAR(knob->position().x, offPos->position().x, 0.01f);
    EXPECT_EQ(image->color(), s.ToggleButtonOffColor());
}

TEST_F(ComponentsTest, SmallButtonsCircleAndDim) {
    // Sprite toggle.
    auto* target = Rect("Icon")->gameObject()->AddComponent<Engine::Image>();
    auto* imageToggle = target->gameObject()->AddComponent<ToggleImageButton>();
    // The first sprite is for on and the second for off. Setting on therefore shows the coin, and
    // the press that follows shows the gem.
    imageToggle->SetParts({"sprites/icons/coin.png"}, {"sprites/icons/gem.png"}, target);
    imageToggle->SetToggleOn(false);
    EXPECT_EQ(target->sprite().path, "sprites/icons/coin.png");
    imageToggle->PressToggle();
    EXPECT_EQ(target->sprite().path, "sprites/icons/gem.png");

    // Hovered and language buttons find their own button.
    RectTransform* hoveredRect = Rect("Hovered");
    // Neither component is handed this button. Both sit on the same object and must report it as
    // their original one.
    auto* ownButton = hoveredRect->gameObject()->AddComponent<Engine::Button>();
    auto* hovered = hoveredRect->gameObject()->AddComponent<HoveredButton>();
    GameObject* hover = Rect("Hover", hoveredRect)->gameObject();
    hovered->SetHover(hover);
    // Initialising with false leaves the hover mark hidden until ShowHover is called.
    hovered->Initialize(false);
    EXPECT_EQ(hovered->OriginalButton(), ownButton);
    EXPECT_FALSE(hover->activeSelf());
    hovered->ShowHover();
    EXPECT_TRUE(hover->activeSelf());
    auto* flag = Rect("Flag")->gameObject()->AddComponent<Engine::Image>();
    auto* language = hoveredRect->gameObject()->AddComponent<LanguageButton>();
    language->SetImage(flag);
    language->Initialize();
    language->InitializeVisuals({"sprites/flags/tr.png"});
    EXPECT_EQ(language->OriginalButton(), ownButton);
    EXPECT_EQ(flag->sprite().path, "sprites/flags/tr.png");

    // The circle stands still, silently, without settings; then turns clockwise at 100°/s.
    RectTransform* circleRect = Rect("Circle");
    circleRect->gameObject()->AddComponent<LoadingCircle>();
    // Clears earlier entries so that the count below covers only the 30 frames without settings.
    // This part must stay ahead of the settings load further down.
    log.Clear();
    Step(30);
    EXPECT_NEAR(circleRect->transform()->localEulerAngles().z, 0.0f, 1e-4f);
    EXPECT_EQ(log.Entries().size(), 0u);
    ASSERT_TRUE(UISettings::LoadAndInitialize());
    Step(30);
    // Thirty frames are 0.5 s, so the circle turns 50 degrees. Clockwise is negative about z and
    // the angle is read back within a full turn, hence 310.
    EXPECT_NEAR(circleRect->transform()->localEulerAngles().z, 360.0f - 50.0f, 0.05f);
    // The circle follows scaled time: at scale 0 another 30 frames leave it at 310.
    Engine::Time::SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(circleRect->transform()->localEulerAngles().z, 310.0f, 0.05f);

    // The dim: alpha 0.6 before its first frame, colour kept.
    auto* dim = Rect("Dim")->gameObject()->AddComponent<Engine::Image>();
    dim->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    dim->gameObject()->AddComponent<ScreenDimSetter>();
    // The time scale is still 0 here, so the dim must take effect without any game time passing.
    Step(1);
    EXPECT_EQ(dim->color(), Engine::Color(0.1f, 0.2f, 0.3f, 0.6f));
}

TEST_F(ComponentsTest, TheSliderTriggerReportsTheEndOfADragToItsSubscribers) {
    auto* slider = Rect("Volume")->gameObject()->AddComponent<Engine::Slider>();
    auto* trigger = slider->gameObject()->AddComponent<SliderEndDragTrigger>();
    // Connects the trigger to the slider's end-of-drag event, which it passes on as DragEnded.
    trigger->BindTo(*slider);
    EXPECT_NO_THROW(slider->onEndDrag().Invoke());  // nobody listens yet
    int ends = 0;
    trigger->DragEnded.Subscribe([&] { ++ends; });
    slider->onEndDrag().Invoke();
    EXPECT_EQ(ends, 1);
    // Drops the trigger's own subscribers. The slider's event can still be invoked afterwards, but
    // the count stays at 1.
    trigger->RemoveAllListeners();
    slider->onEndDrag().Invoke();
    EXPECT_EQ(ends, 1);
}

}  // namespace
