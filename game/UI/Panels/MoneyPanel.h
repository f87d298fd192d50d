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

    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    // The bar's escape to the top edge; it must live on the panel's object, which it outlives not.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // Shows the record's balances in plain decimal digits. Also called directly, with a fresh
    // record, to refresh the bar in place after a balance changed while it is shown.
    void InitializeScreen(const MoneyPanelData& panelData) override;

    void SetCoinText(Engine::Text* text);
    void SetGemText(Engine::Text* text);
    Engine::Text* CoinText() const { return _coinText.Get(); }
    Engine::Text* GemText() const { return _gemText.Get(); }

private:
    // Until an animation is given, the bar appears and goes at once.
    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Text> _coinText;
    Engine::Ref<Engine::Text> _gemText;
};

}  // namespace TulverminkRemaster::UI
