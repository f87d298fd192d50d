#pragma once
#include "UI/Panels/MoneyPanelData.h"
#include "UI/Panels/MoneyPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

// The coin and gem balances, shown in every scene under the current manager's money parent.
class MoneyPanel : public UIPanelSingleton<MoneyPanel, MoneyPanelData> {
public:
    using DummyDataGenerator = MoneyPanelDummyDataGenerator;

    IUIPanelAnimation* OpenCloseAnimation() override { return &_escapeToEdgesAnim; }

    // Shows the record's balances in plain decimal digits. Also called directly, with a fresh
    // record, to refresh the bar in place after a balance changed while it is shown.
    void InitializeScreen(const MoneyPanelData& panelData) override;

    void SetCoinText(Engine::Text* text);
    void SetGemText(Engine::Text* text);
    Engine::Text* CoinText() const { return _coinText.Get(); }
    Engine::Text* GemText() const { return _gemText.Get(); }

private:
    // The bar has no movement of its own yet; it appears and goes at once.
    UINoAnimation _escapeToEdgesAnim;
    Engine::Ref<Engine::Text> _coinText;
    Engine::Ref<Engine::Text> _gemText;
};

}  // namespace TulverminkRemaster::UI
