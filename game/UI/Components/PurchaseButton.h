#pragma once
#include "BuyType.h"
#include "UI/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A price in coins or in gems, each currency with its own style, price text and button.
class PurchaseButton : public Engine::Component {
public:
    // The authored parts of each currency.
    void SetCoinParts(Engine::GameObject* style, Engine::Text* priceText, Engine::Button* button);
    void SetGemParts(Engine::GameObject* style, Engine::Text* priceText, Engine::Button* button);

    // Shows the style of `buyType` with `price` in decimal digits, hides the other style and binds
    // that currency's button to `onClick` alone (earlier listeners removed, so filling the button
    // again never binds twice). Any other currency value changes nothing.
    void Initialize(BuyType buyType, int price, Action onClick);

private:
    struct Parts {
        Engine::Ref<Engine::GameObject> style;
        Engine::Ref<Engine::Text> priceText;
        Engine::Ref<Engine::Button> button;
    };
    void Fill(Parts& shown, Parts& hidden, const char* currency, int price, Action onClick);

    Parts _coin;
    Parts _gem;
};

}  // namespace TulverminkRemaster::UI
