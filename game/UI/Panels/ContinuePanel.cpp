/*
 * Runs one continue offer from filling to outcome. InitializeScreen copies the record and resets
 * the per-opening state, ScreenOpened starts the bar's tween, and then a timeout, an ad or a
 * payment sets _decided, which makes the other paths return early. A timeout hides the panel and
 * opens DeadPanel. The ad and the payment both end in ResumeGame, which counts the continue and
 * hides the panel, and AfterContinueHidden then restarts the run.
 */
#include "UI/Panels/ContinuePanel.h"

#include "GameEvents.h"
#include "Gameplay/GameManager.h"
#include "Services/Admob/AdmobService.h"
#include "Services/Player/PlayerDataController.h"
#include "UI/Components/PurchaseButton.h"
#include "UI/Panels/ContinuePanelDataGenerator.h"
#include "UI/Panels/DeadPanel.h"
#include "UI/Panels/HealPanel.h"
#include "UI/Panels/HealPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/UIManagers/GameUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"

namespace TulverminkRemaster::UI {

namespace {
GameUIManager* ManagerOrReport() {
    GameUIManager* manager = GameUIManager::Instance();
    if (!manager) Engine::Debug::LogError("ContinuePanel: there is no GameUIManager");
    return manager;
}
}  // namespace

void ContinuePanel::SetParts(Engine::Button* continueWithAdButton, Engine::Slider* continueTimer,
                             PurchaseButton* purchaseButton) {
    _continueWithADButton = Engine::Ref<Engine::Button>(continueWithAdButton);
    _continueTimer = Engine::Ref<Engine::Slider>(continueTimer);
    _purchaseButtonGem = Engine::Ref<PurchaseButton>(purchaseButton);
}

bool ContinuePanel::ShowOnTop() {
    GameUIManager* manager = ManagerOrReport();
    ContinuePanel* panel = Instance();
    ContinuePanelDataGenerator* generator = ContinuePanelDataGenerator::Instance();
    if (!panel) Engine::Debug::LogError("ContinuePanel: no continue panel is registered");
    if (!generator) Engine::Debug::LogError("ContinuePanel: no ContinuePanelDataGenerator is registered");
    // Tested together after the separate checks, so one call logs each missing piece and not just
    // the first.
    if (!manager || !panel || !generator) return false;
    manager->ShowPanelToTop(*panel, generator->GenerateData());
    return true;
}

void ContinuePanel::Initialize() {
    UIPanelSingleton::Initialize();
    if (Engine::Button* button = _continueWithADButton.Get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(*this, [this] { OnContinueWithADButtonClicked(); });
    }
}

void ContinuePanel::InitializeScreen(const ContinuePanelData& data) {
    UIPanelSingleton::InitializeScreen(data);
    // An ad callback keeps the number of the opening it was asked in. One asked in opening 4 no
    // longer matches once this makes it 5.
    ++_opening;
    _decided = false;
    // A countdown of an earlier opening that was never closed must not end this one.
    _timer.Kill();
    _timer = {};
    // Currency and price are kept from the record, so OnPayClicked charges what the button shows
    // even if the generator would now give another price.
    _continueWithMoney = data.ContinueWithMoney;
    _continueAmount = data.ContinueAmount;
    _continueTimerValue = data.ContinueTimer;

    if (Engine::Button* button = _continueWithADButton.Get()) button->gameObject()->SetActive(data.IsAdAvailable);
    if (PurchaseButton* pay = _purchaseButtonGem.Get()) {
        pay->gameObject()->SetActive(data.IsGemAvailable);
        // The pay button gets a plain action without an owner, so the action holds a Ref and does
        // nothing once the panel is gone.
        pay->Initialize(data.ContinueWithMoney, data.ContinueAmount, [self = Engine::Ref<ContinuePanel>(this)] {
            if (ContinuePanel* panel = self.Get()) panel->OnPayClicked();
        });
    }
    if (Engine::Slider* bar = _continueTimer.Get()) {
        // A tween still running on the bar would write over the full value set next.
        Engine::Tweens::Kill(bar);
        bar->SetValue(1);
    }
}

void ContinuePanel::ScreenOpened() {
    UIPanelSingleton::ScreenOpened();
    // A click on the ad or pay button can come before the opening has finished. No countdown is
    // started for an opening already decided.
    if (_decided) return;
    Engine::Slider* bar = _continueTimer.Get();
    if (!bar) {
        Engine::Debug::LogError("ContinuePanel: the countdown bar is missing");
        return;
    }
    // The bar's tween is itself the countdown. With linear easing the bar shows the share of time
    // left: for a 10 s timer it stands at 0.5 after 5 s.
    _timer = Engine::UITweens::ToValue(bar, 0, _continueTimerValue)
                 .SetEase(Engine::Ease::Linear)
                 .OnComplete([self = Engine::Ref<ContinuePanel>(this)] {
                     if (ContinuePanel* panel = self.Get()) panel->CountdownOver();
                 });
}

void ContinuePanel::ScreenClosed() {
    UIPanelSingleton::ScreenClosed();
    // Ends a countdown that is still running or that a payment has paused, so that it can't call
    // CountdownOver for a closed panel.
    if (Engine::Slider* bar = _continueTimer.Get()) Engine::Tweens::Kill(bar);
    _timer = {};
}

void ContinuePanel::CountdownOver() {
    if (_decided) return;
    _decided = true;
    GameUIManager* manager = ManagerOrReport();
    if (!manager) return;
    // The end-of-run panel opens from the hide callback, so it follows this panel's closing. The
    // callback captures nothing and doesn't need this panel to be alive.
    manager->HidePanel(*this, [] { DeadPanel::ShowOnTop(); });
}

void ContinuePanel::OnContinueWithADButtonClicked() {
    if (_decided) return;
    Services::AdmobService* ads = Services::AdmobService::Instance();
    if (!ads || !ads->IsRewardedAdReady()) {
        // The ad went away since the panel opened: the countdown and the payment stay the way on.
        if (Engine::Button* button = _continueWithADButton.Get()) button->gameObject()->SetActive(false);
        return;
    }
    // Decided before the ad is shown and the countdown killed, so the run can't end by timeout
    // while the player watches.
    _decided = true;
    _timer.Kill();
    _timer = {};
    // The ad closes frames later, perhaps after this opening or its scene has gone.
    ads->ShowRewardedAd([self = Engine::Ref<ContinuePanel>(this), opening = _opening] {
        ContinuePanel* panel = self.Get();
        // The opening number catches a panel that was opened again meanwhile. The activity test
        // catches one that was hidden and not reopened, where the number still matches.
        if (panel && panel->_opening == opening && panel->gameObject()->activeInHierarchy()) panel->AdWatched();
    });
}

// Has no _decided test of its own, because the click has already set it. Nothing is charged on
// this path.
void ContinuePanel::AdWatched() {
    if (GameEvents::AdWatched.HasSubscribers()) GameEvents::AdWatched.Invoke();
    ResumeGame();
}

void ContinuePanel::OnPayClicked() {
    if (_decided) return;
    Services::PlayerDataController* player = Services::PlayerDataController::Instance();
    if (!player) {
        Engine::Debug::LogError("ContinuePanel: there is no PlayerDataController");
        return;
    }
    const int balance = player->GetAmountOfMoneyByType(_continueWithMoney);
    // Returns before anything is changed, so the countdown runs on and the button stays usable. At
    // a price of 300, a balance of 299 stops here, while 300 pays and leaves 0.
    if (balance < _continueAmount) return;
    _decided = true;
    _timer.Pause();
    // The new balance is stored before MoneySpend is raised, so subscribers that read it find the
    // price already taken.
    player->SetMoneyByType(_continueWithMoney, balance - _continueAmount);
    if (GameEvents::MoneySpend.HasSubscribers()) GameEvents::MoneySpend.Invoke(_continueWithMoney, _continueAmount);
    ResumeGame();
}

void ContinuePanel::ResumeGame() {
    // Ad and paid continues both raise this count, and ContinuePanelDataGenerator multiplies the
    // next price by it plus one. Without a GameManager the panel is still hidden below.
    if (Gameplay::GameManager* game = Gameplay::GameManager::Instance())
        game->SetContinuedAmount(game->ContinuedAmount() + 1);
    else
        Engine::Debug::LogError("ContinuePanel: there is no GameManager");
    GameUIManager* manager = ManagerOrReport();
    if (!manager) return;
    manager->HidePanel(*this, [] { AfterContinueHidden(); });
}

void ContinuePanel::AfterContinueHidden() {
    // Raised before ResumeGameAfterDead, so subscribers act before the run is set going again.
    if (GameEvents::GameContinuedAfterDead.HasSubscribers()) GameEvents::GameContinuedAfterDead.Invoke();
    Gameplay::GameManager* game = Gameplay::GameManager::Instance();
    if (game) {
        game->ResumeGameAfterDead();
        if (Gameplay::IRunPanels* panels = game->Panels()) panels->ShowGameplayPanel();
    }
    GameUIManager* manager = ManagerOrReport();
    if (!manager) return;
    if (HealPanel* heal = HealPanel::Instance()) {
        HealPanelDataGenerator* generator = HealPanelDataGenerator::Instance();
        // The heal panel is filled, shown and told to hide within this one call. Without its
        // generator it gets a default record and isn't skipped.
        manager->ShowPanelToTop(*heal, generator ? generator->GenerateData() : HealPanelData{}, {}, true);
        manager->HidePanel(*heal);
    }
    manager->HideMoneyPanel();
}

}  // namespace TulverminkRemaster::UI
