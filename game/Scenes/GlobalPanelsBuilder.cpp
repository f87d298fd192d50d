/*
 * Builds the UI that outlives scene changes: one canvas with five full-screen layers, the money
 * bar and the user-name popup. Control runs from BuildGlobalPanels, which makes the layers, has
 * each file-local builder lay out its panel under one of them, gives the panels to the manager,
 * registers the record makers and initialises the manager last. Each panel builder creates the
 * rects, adds the panel component to the panel's root and passes it the controls it works with.
 * The record makers are shared by the whole process and can be registered again without rebuilding
 * the canvas.
 */
#include "Scenes/UIBuild.h"
#include "Scenes/GlobalPanelsBuilder.h"

#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/Panels/SetUserNamePanel.h"
#include "UI/Panels/SetUserNamePanelDataGenerator.h"
#include "UI/UIManagers/GlobalUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

// The HUD builder has its own constant with this same path, so a new coin icon has to be changed
// in both places.
constexpr const char* kCoinSprite = "sprites/icons/coin.png";
constexpr const char* kGemSprite = "sprites/icons/gem.png";

// A strip along the top of the screen. Nothing in it is a raycast target, so the bar never takes
// a touch meant for the controls it is drawn over (the HUD's pause button among them).
UI::MoneyPanel* BuildMoneyPanel(Engine::Transform* parent) {
    Engine::RectTransform* panelRoot = FullScreen("MoneyPanel", RectOf(parent, "the money bar"));
    auto* panel = panelRoot->gameObject()->AddComponent<UI::MoneyPanel>();
    // The bar leaves through the top edge inside a full-screen part with a centre pivot.
    Engine::RectTransform* top = FullScreen("TopPart", panelRoot);
    auto* escape = panelRoot->gameObject()->AddComponent<UI::UIEscapeToEdgesAnim>();
    // The arguments are the parts by edge, top first and bottom second as in the HUD; null means
    // nothing leaves through that edge.
    escape->SetParts(top, nullptr, nullptr, nullptr);
    panel->SetAnimation(escape);
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("Bar", top);
    // Anchored to both top corners, the bar stretches with the screen. The size delta of -80 is
    // taken off the parent's width, leaving 40 units free at each side, and the top pivot with y
    // at -40 puts its upper edge 40 units below the screen's.
    root->SetAnchorMin({0, 1});
    root->SetAnchorMax({1, 1});
    root->SetPivot({0.5f, 1});
    root->SetAnchoredPosition({0, -40});
    root->SetSizeDelta({-80, 120});

    Engine::RectTransform* coinIcon = Anchored("CoinIcon", root, {0.5f, 0.5f}, {-100, 0}, {90, 90});
    // Icon and number meet at a fixed gap because their pivots face each other. The icon's right
    // edge is at -100 and spans -190 to -100, and the text's left edge is at -90, so 10 units stay
    // between them however many digits the left-aligned count has.
    coinIcon->SetPivot({1, 0.5f});
    AddImage(coinIcon, Engine::Color::white(), false, kCoinSprite);
    Engine::RectTransform* coinText = Anchored("CoinText", root, {0.5f, 0.5f}, {-90, 0}, {300, 100});
    coinText->SetPivot({0, 0.5f});
    panel->SetCoinText(AddText(coinText, "0", 60, Engine::Text::Alignment::MiddleLeft));

    // The same pairing, measured from the bar's right edge: the icon spans -420 to -330 and the
    // text -320 to -20, which keeps the text box 20 units inside the bar.
    Engine::RectTransform* gemIcon = Anchored("GemIcon", root, {1, 0.5f}, {-330, 0}, {90, 90});
    gemIcon->SetPivot({1, 0.5f});
    AddImage(gemIcon, Engine::Color::white(), false, kGemSprite);
    Engine::RectTransform* gemText = Anchored("GemText", root, {1, 0.5f}, {-320, 0}, {300, 100});
    gemText->SetPivot({0, 0.5f});
    panel->SetGemText(AddText(gemText, "0", 60, Engine::Text::Alignment::MiddleLeft));
    return panel;
}

// A popup over a full-screen dim that takes every touch, so nothing under it can be pressed.
UI::SetUserNamePanel* BuildSetUserNamePanel(Engine::Transform* parent) {
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("SetUserNamePanel");
    root->SetParent(parent);
    // Opposite corner anchors with a zero size delta make the root exactly as large as its parent
    // at any screen size.
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({0, 0});
    auto* panel = root->gameObject()->AddComponent<UI::SetUserNamePanel>();
    panel->SetIsPopup(true);
    AddImage(root, Engine::Color(0, 0, 0, 0.6f), true);

    const Engine::Vector2 centre{0.5f, 0.5f};
    Engine::RectTransform* window = Anchored("Window", root, centre, {0, 0}, {900, 1100});
    AddImage(window, Engine::Color(0.16f, 0.18f, 0.24f, 1), true);
    auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    // The animation gets the window and the dim as separate parts. GetComponent finds the dim only
    // because its image was added to the root earlier, so that AddImage call has to stay above
    // this line.
    popup->SetParts(window->transform(), root->gameObject()->GetComponent<Engine::Image>());
    panel->SetAnimation(popup);

    Localize(
        AddText(Anchored("Title", window, centre, {0, 440}, {800, 120}), "Choose a user name", 64), "UI_UserNameTitle");

    Engine::RectTransform* fieldRect = Anchored("UserNameInputField", window, centre, {0, 270}, {760, 130});
    AddImage(fieldRect, Engine::Color::white(), true);
    auto* field = fieldRect->gameObject()->AddComponent<Engine::InputField>();
    Engine::RectTransform* fieldText = FullScreen("Text", fieldRect);
    // The text is 40 units narrower than its field, 720 against 760, which leaves a margin of 20
    // at each side.
    fieldText->SetSizeDelta({-40, 0});
    Engine::Text* fieldLabel = AddText(fieldText, "", 56, Engine::Text::Alignment::MiddleLeft);
    // The field is white, so its text needs a dark colour to be seen.
    fieldLabel->SetColor(Engine::Color(0.1f, 0.1f, 0.1f, 1));
    field->SetTextComponent(fieldLabel);
    panel->SetUserNameInputField(field);

    panel->SetInfoText(
        Localize(
            AddText(Anchored("InfoText", window, centre, {0, 150}, {760, 80}), "6 to 20 characters", 44), "UI_UserNameHint"));

    Localize(AddText(Anchored("AgeLabel", window, centre, {-300, 10}, {160, 100}), "Age", 52), "UI_Age");
    Engine::RectTransform* ageText = Anchored("AgeText", window, centre, {300, 10}, {160, 100});
    // Written to match the slider's starting value. That value is set without notifying, so a
    // change to the start age must be made here too.
    panel->SetAgeText(AddText(ageText, "5", 56));

    Engine::RectTransform* sliderRect = Anchored("AgeSlider", window, centre, {0, -110}, {760, 80});
    AddImage(sliderRect, Engine::Color(0.4f, 0.42f, 0.5f, 1), true);
    auto* slider = sliderRect->gameObject()->AddComponent<Engine::Slider>();
    // Whole years from 5; an untouched slider stores 5, so nobody is taken for an adult unasked.
    slider->SetWholeNumbers(true);
    // The maximum is set before the minimum, so it is already 99 when the minimum becomes 5 and
    // the range is not inverted on the way.
    slider->SetMaxValue(99);
    slider->SetMinValue(5);
    slider->SetValueWithoutNotify(5);
    panel->SetAgeSlider(slider);

    Engine::RectTransform* applyRect = Anchored("ApplyButton", window, centre, {0, -380}, {500, 150});
    AddImage(applyRect, Engine::Color(0.2f, 0.65f, 0.3f, 1), true);
    panel->SetApplyButton(applyRect->gameObject()->AddComponent<Engine::Button>());
    Localize(AddText(FullScreen("Label", applyRect), "Apply", 60), "UI_Apply");
    return panel;
}

}  // namespace

// Both generators are function statics, made on the first call and kept from then on, so a later
// call runs Initialize on the same two objects. The start-up sequence relies on this: when a
// global manager is already alive it calls this function alone and builds no second canvas.
void RegisterGlobalPanelGenerators() {
    // Process-wide: the records they make read the player data controller at each call.
    static UI::MoneyPanelDataGenerator moneyGenerator;
    static UI::SetUserNamePanelDataGenerator userNameGenerator;
    moneyGenerator.Initialize();
    userNameGenerator.Initialize();
}

GlobalPanels BuildGlobalPanels() {
    GlobalPanels built;
    Engine::RectTransform* root = Engine::RectTransform::CreateObject("GlobalCanvas");
    built.canvas = root->gameObject()->AddComponent<Engine::Canvas>();
    built.canvas->SetSortOrder(GlobalCanvasSortOrder);
    built.manager = root->gameObject()->AddComponent<UI::GlobalUIManager>();

    // Later siblings draw over earlier ones, so the order of these five lines matters. The money
    // bar covers open panels, but an open popup and its dim cover the money bar.
    built.openPanelParent = FullScreen("OpenPanels", root)->transform();
    built.inactivePanelParent = FullScreen("InactivePanels", root)->transform();
    built.moneyParent = FullScreen("Money", root)->transform();
    built.openPopupParent = FullScreen("OpenPopups", root)->transform();
    built.inactivePopupParent = FullScreen("InactivePopups", root)->transform();
    // The argument order differs from the creation order above: the money parent goes last. All
    // five have the same type, so the compiler will not notice a swap.
    built.manager->SetParents(built.openPanelParent, built.inactivePanelParent, built.openPopupParent,
                              built.inactivePopupParent, built.moneyParent);

    // The bar is built straight into its own layer, while the popup starts among the inactive
    // popups.
    built.moneyPanel = BuildMoneyPanel(built.moneyParent);
    built.setUserNamePanel = BuildSetUserNamePanel(built.inactivePopupParent);
    built.manager->SetMoneyPanel(built.moneyPanel);
    built.manager->SetSetUserNamePanel(built.setUserNamePanel);

    // Initialize prepares the panels, so the parents, both panels and their record makers must all
    // be in place before it runs.
    RegisterGlobalPanelGenerators();
    built.manager->Initialize();
    // If Initialize refused this tree because another global manager lives, these pointers are
    // good only until the end of the frame.
    return built;
}

}  // namespace TulverminkRemaster::Scenes
