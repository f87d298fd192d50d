/*
 * Writes the two balances into their texts. Each text is checked separately, so a missing one
 * doesn't stop the other, and a repeated InitializeScreen just overwrites the digits.
 */
#include "UI/Panels/MoneyPanel.h"

#include <string>

#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void MoneyPanel::InitializeScreen(const MoneyPanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    if (Engine::Text* coin = _coinText.Get()) coin->SetText(std::to_string(panelData.Coin));
    if (Engine::Text* gem = _gemText.Get()) gem->SetText(std::to_string(panelData.Gem));
}

void MoneyPanel::SetCoinText(Engine::Text* text) { _coinText = Engine::Ref<Engine::Text>(text); }

void MoneyPanel::SetGemText(Engine::Text* text) { _gemText = Engine::Ref<Engine::Text>(text); }

}  // namespace TulverminkRemaster::UI
