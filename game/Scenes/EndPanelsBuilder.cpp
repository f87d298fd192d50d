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
                        const char* caption, const char* sprite, Engine::GameObject*& block) {
    Engine::RectTransform* rect = Placed(name, parent, kCentre, position, {800, 220});
    AddImage(rect, Engine::Color(1, 1, 1, 0.15f), false);
    AddText(Placed(name + "Caption", rect, {0.5f, 1}, {0, -40}, {700, 70}), caption, 48);
    if (sprite) AddImage(Placed(name + "Icon", rect, {0, 0.5f}, {110, -30}, {100, 100}), Engine::Color::white(), false, sprite);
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
    AddText(Placed("Title", window, {0.5f, 1}, {0, -110}, {800, 120}), "Continue?", 80);
    auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
    popup->SetParts(window->transform(), root->gameObject()->GetComponent<Engine::Image>());
    panel->SetAnimation(popup);

    Engine::RectTransform* barRect = Placed("Countdown", window, {0.5f, 1}, {0, -260}, {700, 60});
    AddImage(barRect, Engine::Color(0.3f, 0.3f, 0.3f, 1), true);
    auto* bar = barRect->gameObject()->AddComponent<Engine::Slider>();
    bar->SetMinValue(0);
    bar->SetMaxValue(1);
    bar->SetValueWithoutNotify(1);
    bar->SetDraggable(false);
    AddImage(FullScreen("CountdownFill", barRect), Engine::Color(1, 0.84f, 0, 1), false);

    Engine::Button* adButton = MakeButton("ContinueWithAdButton", window, kCentre, {0, 20}, {600, 160}, "Watch an ad");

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

    Engine::GameObject* scoreBlock = nullptr;
    Engine::GameObject* coinBlock = nullptr;
    Engine::GameObject* gemBlock = nullptr;
    Engine::Text* scoreText = MakeBlock("ScoreBlock", root, {0, 520}, "Score", nullptr, scoreBlock);
    Engine::Text* coinText = MakeBlock("CoinBlock", root, {0, 270}, "Coins", kCoinSprite, coinBlock);
    Engine::Text* gemText = MakeBlock("GemBlock", root, {0, 20}, "Gems", kGemSprite, gemBlock);

    Engine::RectTransform* adBlock = Placed("AdBlock", root, kCentre, {0, -260}, {800, 220});
    AddImage(adBlock, Engine::Color(1, 1, 1, 0.15f), false);
    Engine::Button* watchAd = MakeButton("WatchAdButton", adBlock, kCentre, {0, 0}, {700, 160}, "Watch an ad: coins again");
    Engine::RectTransform* watched = Placed("AdWatched", adBlock, kCentre, {0, 0}, {700, 160});
    AddText(watched, "Coins doubled!", 64);

    // The edge parts leave through the bottom (play again, main menu) and the top (back), each a
    // full-screen container with a centre pivot.
    Engine::RectTransform* edges = FullScreen("EdgeParts", root);
    Engine::RectTransform* bottomEdge = FullScreen("BottomPart", edges);
    Engine::RectTransform* topEdge = FullScreen("TopPart", edges);
    Engine::Button* playAgain = MakeButton("PlayAgainButton", bottomEdge, {0.5f, 0}, {0, 420}, {700, 180}, "Play again");
    Engine::Button* mainMenu = MakeButton("MainMenuButton", bottomEdge, {0.5f, 0}, {0, 200}, {700, 160}, "Main menu");
    Engine::Button* back = MakeButton("BackButton", topEdge, {0, 1}, {110, -110}, {140, 140}, "<");

    const auto popupOf = [&](Engine::GameObject* block) {
        auto* popup = root->gameObject()->AddComponent<UI::UIPopupAnimation>();
        popup->SetParts(block->transform(), nullptr);
        return popup;
    };
    UI::DeadPanel::Animations animations;
    // The whole panel grows from nothing when it opens.
    animations.center = popupOf(root->gameObject());
    animations.score = popupOf(scoreBlock);
    animations.coin = popupOf(coinBlock);
    animations.gem = popupOf(gemBlock);
    animations.ad = popupOf(adBlock->gameObject());
    animations.edges = root->gameObject()->AddComponent<UI::UIEscapeToEdgesAnim>();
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
