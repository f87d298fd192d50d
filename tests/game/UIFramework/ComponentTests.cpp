/*
 * Checks a score label and a two-currency price button on objects built in code. Settings are
 * registered before a label is initialised, because its padding and character width come from
 * them, and the engine is reset between label cases so that none inherits another's settings. The
 * price tests set up an event system and a canvas first and send their clicks through that system,
 * so a hidden button can be told from a visible one.
 */
#include <climits>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTest.h"
#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "Gameplay/ScoreManager.h"
#include "GlobalData.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Components/ScoreTextUI.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace TulverminkRemaster;
using namespace TulverminkRemaster::UI;

namespace {

class ComponentTest : public TestSupport::EngineTest {
protected:
    // A score label 80 px high, as the HUD lays it out.
    ScoreTextUI* MakeScoreLabel() {
        // The width starts at 10, which no test expects, so a matching width must have been set by
        // the label itself.
        auto* rect = RectTransform::CreateObject("Score", RectTransform::CreateObject("Canvas"));
        rect->gameObject()->AddComponent<Text>();
        rect->SetSizeDelta({10, 80});
        return rect->gameObject()->AddComponent<ScoreTextUI>();
    }
    // Dereferences the component without a check, so it is meant for labels from MakeScoreLabel,
    // which have a Text.
    static const Text& LabelOf(const ScoreTextUI* label) { return *label->gameObject()->GetComponent<Text>(); }
    static Rect RectOf(const ScoreTextUI* label) { return label->gameObject()->GetComponent<RectTransform>()->rect(); }
};

TEST_F(ComponentTest, ScoreLabelPadsToTheLeastDigitsAndSizesItsRectByCharacter) {
    struct Case {
        const char* settings;  // null: none registered, the code defaults apply
        int score;
        const char* text;
        float width;
    };
    // The width is the number of visible characters times the character width, without the tag:
    // 1234567 gives 7 * 50 = 350, and INT_MIN with its minus sign 11 * 50 = 550. Zeros are put in
    // front of the whole text, sign included, so -5 becomes 0000-5. A least count of 0 adds no
    // padding.
    const std::vector<Case> cases = {
        {nullptr, 0, "<mspace=50px>000000", 300},
        {"{}", 0, "<mspace=50px>000000", 300},
        {"{}", 1234567, "<mspace=50px>1234567", 350},
        {"{}", 42, "<mspace=50px>000042", 300},
        {"{}", 999999, "<mspace=50px>999999", 300},
        {"{}", -5, "<mspace=50px>0000-5", 300},
        {"{}", INT_MIN, "<mspace=50px>-2147483648", 550},
        {R"({"_leastDigitCountOfScore":3,"_scoreCharacterWidthPx":20})", 7, "<mspace=20px>007", 60},
        {R"({"_leastDigitCountOfScore":0})", 12, "<mspace=50px>12", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings ? c.settings : "no settings") + ", score " + std::to_string(c.score));
        // Drops the settings and objects of the case before; the settings for this one have to be
        // registered after it.
        Application::ResetForTests();
        if (c.settings) {
            ASSERT_TRUE(UISettings::LoadAndInitialize(c.settings, "test UISettings").asset);
        }
        ScoreTextUI* label = MakeScoreLabel();
        label->Initialize(c.score);
        EXPECT_EQ(LabelOf(label).text(), c.text);
        EXPECT_TRUE(LabelOf(label).richText());
        EXPECT_FLOAT_EQ(RectOf(label).width, c.width);
        EXPECT_FLOAT_EQ(RectOf(label).height, 80) << "the height is kept";
        // A label without a monospace width yields -1, which matches none of the expected widths
        // and so fails.
        EXPECT_EQ(LabelOf(label).MonospaceWidth().value_or(-1), c.width) << "the label lays out as wide as its rect";
    }
}

// The minus sign counts as a character, so -10 has length 3. INT_MIN is included because its
// positive value does not fit in an int, which a count based on negation would trip over.
TEST_F(ComponentTest, DigitCountIsTheLengthOfTheDecimalText) {
    struct Case {
        int number;
        int digits;
    };
    for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{-1, 2}, Case{-10, 3}, Case{123456, 6},
                   Case{INT_MAX, 10}, Case{INT_MIN, 11}})
        EXPECT_EQ(ScoreTextUI::GetDigitCount(c.number), c.digits) << c.number;
}

TEST_F(ComponentTest, ScoreLabelFollowsTheScoreManagerWithoutAllocatingWhenWarm) {
    ASSERT_TRUE(GlobalData::LoadAndInitialize(R"({"_scoreMultiplier":60})", "test GlobalData").asset);
    ASSERT_TRUE(UISettings::LoadAndInitialize("{}", "test UISettings").asset);
    auto* calculator = GameObject::Create("Speed")->AddComponent<Gameplay::GameSpeedMultiplierCalculator>();
    auto* score = GameObject::Create("Score")->AddComponent<Gameplay::ScoreManager>();
    calculator->Initialize();
    score->Initialize();
    ScoreTextUI* label = MakeScoreLabel();
    label->Initialize(0);

    // The systems are initialised but not started, so frames alone must not raise the score.
    Step(5);
    EXPECT_EQ(LabelOf(label).text(), "<mspace=50px>000000") << "the score stands still before the run starts";

    calculator->StartSystem();
    score->StartSystem();
    // These frames also warm up the label and the score before allocations are counted. The score
    // has to be above 0, or the label would be tested on a number that never changed.
    Step(30);
    ASSERT_GT(score->Score(), 0);
    // The expected text is built from the live score: 42 has two digits, so 6 - 2 = 4 zeros go in
    // front. This holds for scores of up to six digits; beyond that the unsigned subtraction would
    // wrap.
    EXPECT_EQ(LabelOf(label).text(), "<mspace=50px>" + std::string(6 - std::to_string(score->Score()).size(), '0') +
                                         std::to_string(score->Score()));

    const std::uint64_t before = TestSupport::AllocationCount();
    Step(120);
    // The difference is taken before the strings below are built, as those could allocate
    // themselves and spoil the count.
    const std::uint64_t allocations = TestSupport::AllocationCount() - before;
    EXPECT_EQ(allocations, 0u);
    // 13 is the length of the tag <mspace=50px>, so only the digits are compared.
    EXPECT_EQ(LabelOf(label).text().substr(13), std::string(6 - std::to_string(score->Score()).size(), '0') +
                                                    std::to_string(score->Score()));
}

class PurchaseButtonTest : public TestSupport::EngineTest {
protected:
    // The parts of one currency's look; the pointers do not own the objects, which belong to the
    // scene.
    struct Style {
        GameObject* style;
        Text* price;
        Button* button;
    };
    void SetUp() override {
        EngineTest::SetUp();
        // Click goes through EventSystem::current(), so an event system has to exist before a test
        // clicks.
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        auto* root = RectTransform::CreateObject("Price", canvas);
        root->SetSizeDelta({400, 200});
        purchase = root->gameObject()->AddComponent<PurchaseButton>();
        coin = MakeStyle("Coin", root);
        gem = MakeStyle("Gem", root);
        purchase->SetCoinParts(coin.style, coin.price, coin.button);
        purchase->SetGemParts(gem.style, gem.price, gem.button);
    }
    // Both styles cover the whole component; only the active one can be hit.
    static Style MakeStyle(const std::string& name, RectTransform* parent) {
        auto* rect = RectTransform::CreateObject(name, parent);
        // Anchors from corner to corner with no extra size make the style fill its parent, here
        // 400 by 200. The two styles therefore overlap exactly.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->gameObject()->AddComponent<Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        auto* text = RectTransform::CreateObject(name + "Price", rect)->gameObject()->AddComponent<Text>();
        // The question mark stays until a price is written, which shows whether a currency's text
        // was ever touched.
        text->SetText("?");
        return {rect->gameObject(), text, button};
    }
    // Returns whether the click reached the button. Calling the button's action directly would
    // succeed for a hidden one too.
    static bool Click(Button& b) { return EventSystem::current()->Click(b); }

    PurchaseButton* purchase = nullptr;
    Style coin{}, gem{};
};

TEST_F(PurchaseButtonTest, ShowsThePriceInItsCurrencyAndBindsTheClickOnce) {
    // Both texts are listed for each case, since the hidden currency keeps the price it last
    // showed.
    struct Case {
        BuyType type;
        int price;
        bool gemShown;
        const char* coinText;
        const char* gemText;
    };
    // One component goes through the rows in order, so they build on each other: after 1000 coins
    // the gem text is still 250, and after the free gem price the coin text is still 1000.
    const std::vector<Case> cases = {
        {BuyType::Gem, 250, true, "?", "250"},
        {BuyType::Coin, 1000, false, "1000", "250"},
        {BuyType::Gem, 0, true, "1000", "0"},
    };
    // One counter for every case: a hidden button keeps the action it was last given.
    int clicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.price));
        clicks = 0;
        purchase->Initialize(c.type, c.price, [&] { ++clicks; });
        // The second call must replace the action of the first; if it added one, a single click
        // would count 2.
        purchase->Initialize(c.type, c.price, [&] { ++clicks; });
        EXPECT_EQ(gem.style->activeSelf(), c.gemShown);
        EXPECT_EQ(coin.style->activeSelf(), !c.gemShown);
        EXPECT_EQ(coin.price->text(), c.coinText);
        EXPECT_EQ(gem.price->text(), c.gemText);
        Button& shown = *(c.gemShown ? gem.button : coin.button);
        Button& hidden = *(c.gemShown ? coin.button : gem.button);
        EXPECT_TRUE(Click(shown));
        EXPECT_FALSE(Click(hidden)) << "the other currency's style is hidden";
        EXPECT_EQ(clicks, 1) << "initialised twice, bound once";
    }

    // An unknown currency changes nothing: the gem price and its action stay.
    clicks = 0;
    int unknownClicks = 0;
    // 7 is neither of the currencies used above, so neither the shown style, the price text nor
    // the bound action may change.
    purchase->Initialize(static_cast<BuyType>(7), 5, [&] { ++unknownClicks; });
    EXPECT_TRUE(gem.style->activeSelf());
    EXPECT_FALSE(coin.style->activeSelf());
    EXPECT_EQ(gem.price->text(), "0");
    // Exactly one listener is left, the one bound by the last row, so the call neither added nor
    // removed any.
    EXPECT_EQ(gem.button->onClick().listenerCount(), 1);
    EXPECT_TRUE(Click(*gem.button));
    // The surviving action belongs to the last row and holds clicks by reference, which is why the
    // counter has to outlive the loop.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(unknownClicks, 0);
}

}  // namespace
