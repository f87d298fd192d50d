/*
 * Shows a price in a coin or a gem look and wires the click. The setters supply the parts and must
 * run before Initialize, which picks the look by buy type and lets Fill do the switch.
 */
#include "UI/Components/PurchaseButton.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void PurchaseButton::SetCoinParts(Engine::GameObject* style, Engine::Text* priceText, Engine::Button* button) {
    _coin = {style, priceText, button};
}

void PurchaseButton::SetGemParts(Engine::GameObject* style, Engine::Text* priceText, Engine::Button* button) {
    _gem = {style, priceText, button};
}

void PurchaseButton::Initialize(BuyType buyType, int price, Action onClick) {
    switch (buyType) {
        case BuyType::Gem: Fill(_gem, _coin, "gem", price, std::move(onClick)); return;
        case BuyType::Coin: Fill(_coin, _gem, "coin", price, std::move(onClick)); return;
    }
}

void PurchaseButton::Fill(Parts& shown, Parts& hidden, const char* currency, int price, Action onClick) {
    // Checked before anything changes, so a failed call leaves the button as it was.
    if (!shown.style || !shown.priceText || !shown.button) {
        Engine::Debug::LogError(std::string("PurchaseButton is missing its ") + currency + " parts");
        return;
    }
    shown.style->SetActive(true);
    // The other look may be missing without harm.
    if (Engine::GameObject* other = hidden.style.Get()) other->SetActive(false);
    shown.priceText->SetText(std::to_string(price));
    Engine::Button& button = *shown.button;
    // Without this, a second Initialize would leave the earlier callback in place and one click
    // would run both. An empty onClick leaves no listener.
    button.onClick().RemoveAllListeners();
    if (onClick) button.onClick().AddListener(*this, std::move(onClick));
}

}  // namespace TulverminkRemaster::UI
