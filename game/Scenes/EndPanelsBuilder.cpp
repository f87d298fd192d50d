/*
 * Builds the continue, dead and heal panels in code and hands each back as a component on its own
 * root object. Each builder takes the same path: a full-screen root with its image and panel
 * component, then any child rects, with the finished parts passed to the panel through its
 * setters. Two helpers make the repeated pieces, the currency faces of the pay button and the
 * result blocks. No click handler is attached here; the panels just receive pointers to their
 * parts. Each panel is marked as not open by default.
 */
#include "Scenes/UIBuild.h"
#include "Scenes/EndPanelsBuilder.h"

#include <string>

#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/ContinuePanel.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/HealPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetReference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "UI/UIAnimations/UIHealScreenAnim.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::Scenes {

using namespace UIBuild;

namespace {

constexpr const char* kCoinSprite = "sprites/icons/coin.png";
constexpr const char* kGemSprite = "sprites/icons/gem.png";
constexpr float kDimAlpha = 0.6f;
const Engine::Vector2 kCentre{0.5f, 0.5f};

// One currency of the pay button: the style object is the button itself, with the currency's
// icon and the price text on it.
struct CurrencyParts {
    Engine::GameObject* style;
    Engine::Text* priceText;
    Engine::Button* button;
};
// Fills the whole parent, so the coin and gem faces made by two calls lie exactly on top of each
// other, and PurchaseButton is given both. The background image takes the pointer because it is
// the click area of the Button on the same object; the icon is added with false so that it does
// not take the pointer itself.
CurrencyParts MakeCurrency(const std::string& name, Engine::RectTransform* parent, const char* sprite) {
    Engine::RectTransform* rect = FullScreen(name, parent);
    AddImage(rect, Engine::Color(0.15f, 0.65f, 0.3f, 1), true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    AddImage(Placed(name + "Icon", rect, {0, 0.5f}, {90, 0}, {110, 110}), Engine::Color::white(), false, sprite);
    Engine::Text* price = AddText(Placed(name + "Price", rect, kCentre, {50, 0}, {400, 140}), "0", 64);
    return {rect->gameObject(), price, button};
}

// A result block: a caption over its value text, which starts at "0".
Engine::Text* MakeBlock(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 position,
                        const char* caption, const char* captionKey, const char* sprite, Engine::GameObject*& block) {
    Engine::RectTransform* rect = Placed(name, parent, kCentre, position, {800, 220});
    AddImage(rect, Engine::Color(1, 1, 1, 0.15f), false);
    Localize(AddText(Placed(name + "Caption", rect, {0.5f, 1}, {0, -40}, {700, 70}), caption, 48), captionKey);
    // A null sprite means no icon: the score block passes nullptr, while the coin and gem blocks
    // pass their sprite paths.
    if (sprite) AddImage(Placed(name + "Icon", rect, {0, 0.5f}, {110, -30}, {100, 100}), Engine::Color::white(), false, sprite);
    // The block object leaves through the reference parameter because the return value is the
    // value text. The dead panel needs both, the block to animate and the text to write to.
    block = rect->gameObject();
    return AddText(Placed(name + "Value", rect, kCentre, {0, -30}, {600, 120}), "0", 96);
}

}  // namespace

UI::ContinuePanel* BuildContinuePanel(Engine::Transform* parent) {
    Engine::RectTransform* root = FullScreen("ContinuePanel", RectOf(parent, "End panels"));
    AddImage(root, Engine::Color(0, 0, 0, kDimAlpha), true);
    auto* panel = root->gameObject()->AddComponent<UI::ContinuePanel>();
    panel->SetIsPopup(true);
    panel->SetIsOpenByDefault(false);

    Engine::RectTransform* window = Placed("Window", root, kCentre, {0, 0}, {900, 1000});
    AddImage(window, Engine::Color(0.12f, 0.12f, 0.2f, 1), true);
    Localize(
        AddText(Placed("Title", window, {0.5f, 1}, {0, -110}, {800, 120}), "Continue?", 80), "UI_ContinueQuestion");
    auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    // The dim image is looked up on the root, so AddImage on the root has to run before this line.
    // The window and the dim are passed as separate parts, which is why the window is a child and
    // not the root itself.
    popup->SetParts(window->transform(), root->gameObject()->GetComponent<Engine::Image>());
    panel->SetAnimation(popup);

    Engine::RectTransform* barRect = Placed("Countdown", window, {0.5f, 1}, {0, -260}, {700, 60});
    AddImage(barRect, Engine::Color(0.3f, 0.3f, 0.3f, 1), true);
    auto* bar = barRect->gameObject()->AddComponent<Engine::Slider>();
    bar->SetMinValue(0);
    bar->SetMaxValue(1);
    // The bar starts full on a 0 to 1 scale. The range is set first so that 1 lies inside it, and
    // the value is set without notifying, so no change listener runs during the build.
    bar->SetValueWithoutNotify(1);
    bar->SetDraggable(false);
    AddSliderFill(bar, Engine::Color(1, 0.84f, 0, 1), 6);

    Engine::Button* adButton = Localize(
        MakeButton("ContinueWithAdButton", window, kCentre, {0, 20}, {600, 160}, "Watch an ad"), "UI_WatchAd");

    // This object only holds the PurchaseButton component and the 600 x 160 area. The visible and
    // clickable parts are the two currency faces that fill it.
    Engine::RectTransform* payRect = Placed("PurchaseButton", window, kCentre, {0, -220}, {600, 160});
    auto* pay = payRect->gameObject()->AddComponent<UI::PurchaseButton>();
    const CurrencyParts coin = MakeCurrency("CoinStyle", payRect, kCoinSprite);
    const CurrencyParts gem = MakeCurrency("GemStyle", payRect, kGemSprite);
    pay->SetCoinParts(coin.style, coin.priceText, coin.button);
    pay->SetGemParts(gem.style, gem.priceText, gem.button);

    panel->SetParts(adButton, bar, pay);
    return panel;
}

UI::DeadPanel* BuildDeadPanel(Engine::Transform* parent) {
    Engine::RectTransform* root = FullScreen("DeadPanel", RectOf(parent, "End panels"));
    AddImage(root, Engine::Color(0.08f, 0.08f, 0.14f, 0.92f), true);
    auto* panel = root->gameObject()->AddComponent<UI::DeadPanel>();
    panel->SetIsPopup(false);
    panel->SetIsOpenByDefault(false);

    // The blocks grow from the centre while the edge parts slide in: the edges must not sit under
    // the growing part, whose scale starts at 0 and would leave them nowhere to be placed.
    Engine::RectTransform* centre = FullScreen("Centre", root);
    // Filled by MakeBlock through its last parameter, and needed again further down for the
    // animations and SetBlocks.
    Engine::GameObject* scoreBlock = nullptr;
    Engine::GameObject* coinBlock = nullptr;
    Engine::GameObject* gemBlock = nullptr;
    // The blocks step down by 250 units (520, 270, 20) and are 220 high, which leaves gaps of 30.
    // The ad block below sits at -260, a step of 280, so its gap is 60. The positions are fixed
    // numbers, so a taller or extra block means reworking the ones beneath it.
    Engine::Text* scoreText = MakeBlock("ScoreBlock", centre, {0, 520}, "Score", "UI_Score", nullptr, scoreBlock);
    Engine::Text* coinText = MakeBlock("CoinBlock", centre, {0, 270}, "Coins", "UI_Coins", kCoinSprite, coinBlock);
    Engine::Text* gemText = MakeBlock("GemBlock", centre, {0, 20}, "Gems", "UI_Gems", kGemSprite, gemBlock);

    Engine::RectTransform* adBlock = Placed("AdBlock", centre, kCentre, {0, -260}, {800, 220});
    AddImage(adBlock, Engine::Color(1, 1, 1, 0.15f), false);
    Engine::Button* watchAd = Localize(
        MakeButton("WatchAdButton", adBlock, kCentre, {0, 0}, {700, 160}, "Watch an ad: coins again"), "UI_WatchAdCoinsAgain");
    // Has the same place and size as the watch-ad button, so the two cover each other if both are
    // shown. The panel gets them through separate setters, the button in SetButtons and this mark
    // in SetAdWatchedObject.
    Engine::RectTransform* watched = Placed("AdWatched", adBlock, kCentre, {0, 0}, {700, 160});
    Localize(AddText(watched, "Coins doubled!", 64), "UI_CoinsDoubled");

    // The edge parts leave through the bottom (play again, main menu) and the top (back), each a
    // full-screen container with a centre pivot.
    Engine::RectTransform* edges = FullScreen("EdgeParts", root);
    Engine::RectTransform* bottomEdge = FullScreen("BottomPart", edges);
    Engine::RectTransform* topEdge = FullScreen("TopPart", edges);
    Engine::Button* playAgain = Localize(
        MakeButton("PlayAgainButton", bottomEdge, {0.5f, 0}, {0, 420}, {700, 180}, "Play again"), "UI_PlayAgain");
    Engine::Button* mainMenu = Localize(
        MakeButton("MainMenuButton", bottomEdge, {0.5f, 0}, {0, 200}, {700, 160}, "Main menu"), "UI_MainMenu");
    Engine::Button* back = MakeButton("BackButton", topEdge, {0, 1}, {110, -110}, {140, 140}, "<");

    // Each call adds another UIPopupAnimation to the root, not to the block, so the root ends up
    // with five. Looking one up by type could not tell them apart; the pointers kept in the
    // animations struct are what ties each to its block. The second part is null because no dim
    // image goes with these, unlike in the continue popup.
    const auto popupOf = [&](Engine::GameObject* block) {
        auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
        popup->SetParts(block->transform(), nullptr);
        return popup;
    };
    UI::DeadPanel::Animations animations;
    // The panel's middle grows from nothing when it opens.
    animations.center = popupOf(centre->gameObject());
    // These blocks are children of the centre part, so their scale multiplies with its scale: with
    // both at 0.5, a block appears at a quarter of its size.
    animations.score = popupOf(scoreBlock);
    animations.coin = popupOf(coinBlock);
    animations.gem = popupOf(gemBlock);
    animations.ad = popupOf(adBlock->gameObject());
    animations.edges = root->gameObject()->AddComponent<UI::UIEscapeToEdgesAnim>();
    // The top container goes first and the bottom one second. The last two slots stay null because
    // this panel has just these two moving containers.
    animations.edges->SetParts(topEdge, bottomEdge, nullptr, nullptr);

    panel->SetBlocks(scoreBlock, coinBlock, gemBlock, adBlock->gameObject());
    panel->SetEdgeParts(edges->gameObject());
    panel->SetButtons(playAgain, mainMenu, watchAd, back);
    panel->SetTexts(scoreText, coinText, gemText);
    panel->SetAdWatchedObject(watched->gameObject());
    panel->SetAnimations(animations);
    return panel;
}

UI::HealPanel* BuildHealPanel(Engine::Transform* parent) {
    Engine::RectTransform* root = FullScreen("HealPanel", RectOf(parent, "End panels"));
    // Built as opaque white and without taking the pointer. The panel and its animation below are
    // both given this one image, so they act on the same object.
    Engine::Image* flash = AddImage(root, Engine::Color(1, 1, 1, 1), false);
    auto* panel = root->gameObject()->AddComponent<UI::HealPanel>();
    auto* heal = root->gameObject()->AddComponent<UI::UIHealScreenAnim>();
    heal->SetImage(flash);
    panel->SetAnimation(heal);
    panel->SetIsPopup(false);
    panel->SetIsOpenByDefault(false);
    panel->SetHealImage(flash);
    return panel;
}

}  // namespace TulverminkRemaster::Scenes
