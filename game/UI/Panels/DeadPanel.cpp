/*
 * Shows the result of a finished run, credits it to the player and leads on to a new run, the main
 * menu or an ad that doubles the coins. InitializeScreen credits the run and resets what is shown;
 * ScreenOpened then starts a coroutine that pops up the blocks in turn while their numbers count
 * up. The count-ups touch only the shown values, not the player's money. An opening number and two
 * flags, for having left and for the ad reward, keep late clicks and late ads from acting on the
 * wrong opening or paying twice.
 */
#include "UI/Panels/DeadPanel.h"

#include <string>

#include "GameEvents.h"
#include "Services/Catalogue/NonConsumableItemSettings.h"
#include "Services/Admob/AdmobService.h"
#include "Services/Player/PlayerDataController.h"
#include "Services/SceneSwitcher.h"
#include "UI/Panels/DeadPanelDataGenerator.h"
#include "UI/Panels/MoneyPanel.h"
#include "UI/Panels/MoneyPanelDataGenerator.h"
#include "UI/UIManagers/GameUIManager.h"
#include "UI/UISettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/task/Routines.h"
#include "engine/task/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

namespace {

const UISettings& Settings() { return UISettings::Current(); }
float AnimationDuration() { return Settings().DeadPanelAnimationDuration(); }
float Delay() { return Settings().DeadPanelDelay(); }

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// A result block appears and pops up with its animation, when it has one.
void PopUp(const Engine::Ref<Engine::GameObject>& block, const Engine::Ref<UIPopupAnimation>& popup) {
    SetActive(block, true);
    if (UIPopupAnimation* anim = popup.Get()) anim->ShowAnimation({}, false);
}

// Hidden at once: the popup's instant hide leaves it at scale 0 for its next pop.
void HideAtOnce(const Engine::Ref<Engine::GameObject>& block, const Engine::Ref<UIPopupAnimation>& popup) {
    if (UIPopupAnimation* anim = popup.Get()) anim->HideAnimation({}, true);
    SetActive(block, false);
}

// Clears the button first, so that a second Initialize does not make one click act twice. This
// also drops listeners added elsewhere.
void Bind(const Engine::Ref<Engine::Button>& button, const Engine::Object& owner, std::function<void()> action) {
    if (Engine::Button* b = button.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(owner, std::move(action));
    }
}


}  // namespace

void DeadPanel::SetBlocks(Engine::GameObject* scoreBlock, Engine::GameObject* coinBlock, Engine::GameObject* gemBlock,
                          Engine::GameObject* adBlock) {
    _scoreBlock = Engine::Ref<Engine::GameObject>(scoreBlock);
    _coinBlock = Engine::Ref<Engine::GameObject>(coinBlock);
    _gemBlock = Engine::Ref<Engine::GameObject>(gemBlock);
    _adBlock = Engine::Ref<Engine::GameObject>(adBlock);
}

// An animation set on the panel wins, then the centre popup, then the one that does nothing, so
// the result is never null.
IUIPanelAnimation* DeadPanel::OpenCloseAnimation() {
    if (_animation) return _animation;
    if (UIPopupAnimation* center = _centerPopupAnim.Get()) return center;
    return &_noAnimation;
}

void DeadPanel::SetAnimations(const Animations& animations) {
    _centerPopupAnim = animations.center;
    _scorePopupAnim = animations.score;
    _coinPopupAnim = animations.coin;
    _gemPopupAnim = animations.gem;
    _adPopupAnim = animations.ad;
    _escapeToEdgesAnim = animations.edges;
}

void DeadPanel::SetEdgeParts(Engine::GameObject* edgeParts) { _edgeParts = Engine::Ref<Engine::GameObject>(edgeParts); }

void DeadPanel::SetButtons(Engine::Button* playAgainButton, Engine::Button* mainMenuButton,
                           Engine::Button* watchAdButton, Engine::Button* backButton) {
    _playAgainButton = Engine::Ref<Engine::Button>(playAgainButton);
    _mainMenuButton = Engine::Ref<Engine::Button>(mainMenuButton);
    _watchAdButton = Engine::Ref<Engine::Button>(watchAdButton);
    _backButton = Engine::Ref<Engine::Button>(backButton);
}

void DeadPanel::SetTexts(Engine::Text* scoreText, Engine::Text* coinText, Engine::Text* gemText) {
    _scoreText = Engine::Ref<Engine::Text>(scoreText);
    _coinText = Engine::Ref<Engine::Text>(coinText);
    _gemText = Engine::Ref<Engine::Text>(gemText);
}

void DeadPanel::SetAdWatchedObject(Engine::GameObject* adWatchedObject) {
    _adWatchedObject = Engine::Ref<Engine::GameObject>(adWatchedObject);
}

bool DeadPanel::ShowOnTop() {
    GameUIManager* manager = GameUIManager::Instance();
    DeadPanel* panel = Instance();
    DeadPanelDataGenerator* generator = DeadPanelDataGenerator::Instance();
    // Each missing part is logged on its own before the return, so one failed call names all that
    // is absent.
    if (!manager) Engine::Debug::LogError("DeadPanel: there is no GameUIManager");
    if (!panel) Engine::Debug::LogError("DeadPanel: no end-of-run panel is registered");
    if (!generator) Engine::Debug::LogError("DeadPanel: no DeadPanelDataGenerator is registered");
    if (!manager || !panel || !generator) return false;
    manager->ShowPanelToTop(*panel, generator->GenerateData());
    return true;
}

void DeadPanel::Initialize() {
    UIPanelSingleton::Initialize();
    Bind(_playAgainButton, *this, [this] { OnPlayAgainButtonClicked(); });
    Bind(_mainMenuButton, *this, [this] { OnMainMenuButtonClicked(); });
    Bind(_backButton, *this, [this] { OnMainMenuButtonClicked(); });
    Bind(_watchAdButton, *this, [this] { OnWatchAdButtonClicked(); });
}

void DeadPanel::InitializeScreen(const DeadPanelData& data) {
    UIPanelSingleton::InitializeScreen(data);
    // A new number for each opening lets the callback of an ad asked for earlier see that it is
    // late.
    ++_opening;
    _hasLeft = false;
    _adRewarded = false;
    // A count-up of an earlier opening must not write over this one.
    Engine::Tweens::Kill(this);

    if (Engine::Text* t = _scoreText.Get()) t->SetText("0");
    if (Engine::Text* t = _coinText.Get()) t->SetText("0");
    if (Engine::Text* t = _gemText.Get()) t->SetText("0");
    // The count-ups read their start from these fields: from 0 with a target of 120, the score
    // text runs from 0 to 120.
    _score = _coin = _gem = 0;

    if (!data.ScoreResData) {
        // Only a real run's result may reach the player record.
        Engine::Debug::LogError(kNoRunResultMessage);
        _targetScore = _targetCoin = _targetGem = 0;
        _adAvailable = false;
        if (Engine::Button* watchAd = _watchAdButton.Get()) watchAd->gameObject()->SetActive(false);
        SetActive(_adWatchedObject, false);
        // Leaves before the credit, GameEnded and the analytics event. The opening can still go
        // on: StatsAnimation then counts from 0 to 0 and passes over the ad block.
        return;
    }
    const Services::Data::ScoreResData& result = *data.ScoreResData;
    _targetScore = result.Score();
    _targetCoin = result.CollectedCoin();
    _targetGem = result.CollectedGem();
    _adAvailable = data.AdAvailable;

    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance()) {
        // Credited here and not as the numbers count up, so leaving early costs the player
        // nothing. Preparing the panel a second time with the same result would credit it again.
        player->AddCoin(_targetCoin);
        player->AddGem(_targetGem);
        player->CheckAndSetHighScore(result);
    } else {
        Engine::Debug::LogError("DeadPanel: there is no PlayerDataController; the run is not credited");
    }
    // Comes after the credit, so that the bar's new record can be made from the new balance.
    RefreshMoneyPanel();
    if (GameEvents::GameEnded.HasSubscribers()) GameEvents::GameEnded.Invoke();

    if (Engine::Button* watchAd = _watchAdButton.Get()) watchAd->gameObject()->SetActive(_adAvailable);
    SetActive(_adWatchedObject, false);
    HideAtOnce(_scoreBlock, _scorePopupAnim);
    HideAtOnce(_coinBlock, _coinPopupAnim);
    HideAtOnce(_gemBlock, _gemPopupAnim);
    HideAtOnce(_adBlock, _adPopupAnim);
    // Shown again only as the last step of StatsAnimation.
    SetActive(_edgeParts, false);

    SendGameEndedEvent(_targetScore);
}

void DeadPanel::SendGameEndedEvent(int score) {
    try {
        // The event's name is built inside the try too, so a failure there is also swallowed.
        Engine::Analytics::SendDesignEvent(Services::NonConsumableItemSettings::CurrentMapEventName(":GameEnded"),
                                           score);
    } catch (...) {
        // Analytics never stops the end of a run.
    }
}

// Does nothing, without a log, when the bar or its generator is absent, as only the display
// depends on it.
void DeadPanel::RefreshMoneyPanel() {
    MoneyPanel* bar = MoneyPanel::Instance();
    MoneyPanelDataGenerator* generator = MoneyPanelDataGenerator::Instance();
    if (bar && generator) bar->InitializeScreen(generator->GenerateData());
}

void DeadPanel::ScreenOpened() {
    UIPanelSingleton::ScreenOpened();
    Engine::Routines::Start(*this, &DeadPanel::StatsAnimation, this);
}

// Each wait runs from the start of a block, not from the end of its count-up, so counts overlap
// when the duration is longer than the delay. With a delay of 0.5 s the score starts at 0 s, the
// coins at 0.5 s, the ad block at 1 s and the gems at 1.5 s; without an ad its wait is skipped too
// and the gems start at 1 s.
Engine::Task<> DeadPanel::StatsAnimation() {
    const float duration = AnimationDuration();
    const float delay = Delay();

    PopUp(_scoreBlock, _scorePopupAnim);
    // The panel is the tween's target, which is how the Kill in InitializeScreen ends this
    // count-up and those of the coins and gems together.
    Engine::Tweens::ToInt(this, [this] { return _score; }, [this](int v) { SetScoreText(v); }, _targetScore, duration);
    co_await Engine::WaitSeconds(delay);

    PopUp(_coinBlock, _coinPopupAnim);
    Engine::Tweens::ToInt(this, [this] { return _coin; }, [this](int v) { SetCoinText(v); }, _targetCoin, duration);
    co_await Engine::WaitSeconds(delay);

    if (_adAvailable) {
        PopUp(_adBlock, _adPopupAnim);
        co_await Engine::WaitSeconds(delay);
    }

    PopUp(_gemBlock, _gemPopupAnim);
    Engine::Tweens::ToInt(this, [this] { return _gem; }, [this](int v) { SetGemText(v); }, _targetGem, duration);
    SetActive(_edgeParts, true);
    if (UIEscapeToEdgesAnim* edges = _escapeToEdgesAnim.Get()) edges->ShowAnimation({}, false);
}

void DeadPanel::ScreenClosing() {
    UIPanelSingleton::ScreenClosing();
    // The edge parts leave with their movement; without one they go at once.
    if (UIEscapeToEdgesAnim* edges = _escapeToEdgesAnim.Get())
        edges->HideAnimation({}, false);
    else
        SetActive(_edgeParts, false);
}

// Stores the value as well as showing it, since the tween's getter reads the field.
void DeadPanel::SetScoreText(int score) {
    _score = score;
    if (Engine::Text* t = _scoreText.Get()) t->SetText(std::to_string(score));
}

void DeadPanel::SetCoinText(int coin) {
    _coin = coin;
    if (Engine::Text* t = _coinText.Get()) t->SetText("+" + std::to_string(coin));
}

void DeadPanel::SetGemText(int gem) {
    _gem = gem;
    if (Engine::Text* t = _gemText.Get()) t->SetText("+" + std::to_string(gem));
}

void DeadPanel::OnPlayAgainButtonClicked() {
    if (_hasLeft) return;
    Services::SceneSwitcher* switcher = Services::SceneSwitcher::Instance();
    if (!switcher) {
        Engine::Debug::LogError("DeadPanel: there is no SceneSwitcher");
        return;
    }
    // Set only once a switcher is found, so a click that failed for want of one can be repeated;
    // after that, play again, main menu, back and the ad button all do nothing until the next
    // opening.
    _hasLeft = true;
    switcher->SwitchToGameplay();
}

// Serves the back button as well as the main menu button.
void DeadPanel::OnMainMenuButtonClicked() {
    if (_hasLeft) return;
    Services::SceneSwitcher* switcher = Services::SceneSwitcher::Instance();
    if (!switcher) {
        Engine::Debug::LogError("DeadPanel: there is no SceneSwitcher");
        return;
    }
    _hasLeft = true;
    switcher->SwitchToMainMenu();
}

void DeadPanel::OnWatchAdButtonClicked() {
    // _adRewarded turns true only when an ad has closed, so a press while one is pending still
    // gets through here; the check in the callback then lets a single reward pass.
    if (_hasLeft || _adRewarded) return;
    Services::AdmobService* ads = Services::AdmobService::Instance();
    if (!ads) {
        Engine::Debug::LogError("DeadPanel: there is no AdmobService");
        return;
    }
    // The ad closes frames later, perhaps after this opening or its scene has gone.
    ads->ShowRewardedAd([self = Engine::Ref<DeadPanel>(this), opening = _opening] {
        // The reference gives null once the panel is gone. The flags are tested again because the
        // player may have left, or been rewarded, since the click. An ad asked for in opening 3
        // that closes when _opening is 4 changes nothing.
        DeadPanel* panel = self.Get();
        if (panel && panel->_opening == opening && !panel->_hasLeft && !panel->_adRewarded) panel->AdWatched();
    });
}

void DeadPanel::AdWatched() {
    // Set before the event goes out, so a subscriber that leads back to the ad button finds the
    // reward already taken.
    _adRewarded = true;
    if (GameEvents::AdWatched.HasSubscribers()) GameEvents::AdWatched.Invoke();
    // The run's coins were credited in InitializeScreen, so the same amount once more makes the
    // double: 40 collected, then 40 from the ad, 80 in all.
    if (Services::PlayerDataController* player = Services::PlayerDataController::Instance())
        player->AddCoin(_targetCoin);
    else
        Engine::Debug::LogError("DeadPanel: there is no PlayerDataController; the ad reward is not credited");
    RefreshMoneyPanel();
    if (Engine::Button* watchAd = _watchAdButton.Get()) watchAd->gameObject()->SetActive(false);
    SetActive(_adWatchedObject, true);
    // Counts on from the value shown now, not from 0: with 40 coins already counted up, the text
    // runs from "+40" to "+80".
    Engine::Tweens::ToInt(this, [this] { return _coin; }, [this](int v) { SetCoinText(v); }, 2 * _targetCoin,
                          AnimationDuration());
}

}  // namespace TulverminkRemaster::UI
