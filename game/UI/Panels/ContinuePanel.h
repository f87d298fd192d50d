#pragma once
#include <cstdint>

#include "UI/Panels/ContinuePanelData.h"
#include "UI/Panels/ContinuePanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Button;
class Slider;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class PurchaseButton;

// The offer after a death: a countdown bar, continue by a rewarded ad, or continue by paying a
// price that grows with every continue of the run. When the countdown runs out the run ends.
//
// Each opening takes one decision: the countdown running out, an accepted payment or an ad that
// is really shown. The controls stay live while the panel closes, so later clicks of the same
// opening do nothing.
class ContinuePanel : public UIPanelSingleton<ContinuePanel, ContinuePanelData> {
public:
    using DummyDataGenerator = ContinuePanelDummyDataGenerator;

    // The authored animation, or none for the panel's own, which opens and closes at once.
    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }

    // The authored parts: the ad button, the countdown bar (1 to 0) and the pay button.
    void SetParts(Engine::Button* continueWithAdButton, Engine::Slider* continueTimer, PurchaseButton* purchaseButton);
    Engine::Button* ContinueWithAdButton() const { return _continueWithADButton.Get(); }
    Engine::Slider* ContinueTimer() const { return _continueTimer.Get(); }
    PurchaseButton* PurchaseButtonGem() const { return _purchaseButtonGem.Get(); }

    // Opens the registered continue panel on top of the game scene's manager with a fresh record
    // from the live generator; false, with an error, when one of them is missing.
    static bool ShowOnTop();

    void Initialize() override;
    // Starts a new opening: the ad and pay buttons by the record, the price on the pay button, the
    // bar full. No countdown runs yet.
    void InitializeScreen(const ContinuePanelData& data) override;
    // The countdown starts here, unless this opening has already decided.
    void ScreenOpened() override;
    void ScreenClosed() override;

    // Asks for a rewarded ad. Without one that can be shown now the ad button goes and the
    // countdown runs on.
    void OnContinueWithADButtonClicked();
    // Pays the price when the balance covers it and continues; otherwise nothing changes.
    void OnPayClicked();

    // The countdown, while one runs (or is paused after a payment).
    bool IsCountdownActive() const { return _timer.IsActive(); }
    // This opening has taken its decision.
    bool HasDecided() const { return _decided; }

private:
    void AdWatched();
    void ResumeGame();
    void CountdownOver();
    // What follows a continue once the panel has closed.
    static void AfterContinueHidden();

    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Button> _continueWithADButton;
    Engine::Ref<Engine::Slider> _continueTimer;
    Engine::Ref<PurchaseButton> _purchaseButtonGem;

    Engine::Tween _timer;
    float _continueTimerValue = 0;
    BuyType _continueWithMoney = BuyType::Coin;
    int _continueAmount = 0;
    bool _decided = false;
    // Counts the openings, so that an ad closing after its opening has ended changes nothing.
    std::uint64_t _opening = 0;
};

}  // namespace TulverminkRemaster::UI
