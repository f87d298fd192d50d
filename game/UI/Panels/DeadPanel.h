#pragma once
#include <cstdint>

#include "UI/Panels/DeadPanelData.h"
#include "UI/Panels/DeadPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UIEscapeToEdgesAnim.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIAnimations/UIPopupAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The end of a run: it credits the run's coins and gems and hands the score to the high-score
// rule when it is filled, counts the results up once it has opened, offers a rewarded ad that
// pays the run's coins once more, and leaves the game scene by playing again or going back to the
// main menu.
class DeadPanel : public UIPanelSingleton<DeadPanel, DeadPanelData> {
public:
    using DummyDataGenerator = DeadPanelDummyDataGenerator;

    static constexpr const char* kNoRunResultMessage = "DeadPanel: the record carries no run result";

    // The animation given, else the centre popup, else none (the panel opens and closes at once).
    IUIPanelAnimation* OpenCloseAnimation() override;
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }
    // The panel's movements, each on the panel's objects and optional: the centre popup that opens
    // and closes it, the pop of each result block and the edge parts' escape to the edges.
    struct Animations {
        UIPopupAnimation* center = nullptr;
        UIPopupAnimation* score = nullptr;
        UIPopupAnimation* coin = nullptr;
        UIPopupAnimation* gem = nullptr;
        UIPopupAnimation* ad = nullptr;
        UIEscapeToEdgesAnim* edges = nullptr;
    };
    void SetAnimations(const Animations& animations);

    // The authored parts. The result blocks pop up one after another; the edge parts come in at
    // the end of the count-up and go when the panel closes.
    void SetBlocks(Engine::GameObject* scoreBlock, Engine::GameObject* coinBlock, Engine::GameObject* gemBlock,
                   Engine::GameObject* adBlock);
    void SetEdgeParts(Engine::GameObject* edgeParts);
    void SetButtons(Engine::Button* playAgainButton, Engine::Button* mainMenuButton, Engine::Button* watchAdButton,
                    Engine::Button* backButton);
    void SetTexts(Engine::Text* scoreText, Engine::Text* coinText, Engine::Text* gemText);
    void SetAdWatchedObject(Engine::GameObject* adWatchedObject);

    Engine::Button* PlayAgainButton() const { return _playAgainButton.Get(); }
    Engine::Button* MainMenuButton() const { return _mainMenuButton.Get(); }
    Engine::Button* WatchAdButton() const { return _watchAdButton.Get(); }
    Engine::Button* BackButton() const { return _backButton.Get(); }
    Engine::Text* ScoreText() const { return _scoreText.Get(); }
    Engine::Text* CoinText() const { return _coinText.Get(); }
    Engine::Text* GemText() const { return _gemText.Get(); }
    Engine::GameObject* AdWatchedObject() const { return _adWatchedObject.Get(); }
    Engine::GameObject* ScoreBlock() const { return _scoreBlock.Get(); }
    Engine::GameObject* CoinBlock() const { return _coinBlock.Get(); }
    Engine::GameObject* GemBlock() const { return _gemBlock.Get(); }
    Engine::GameObject* AdBlock() const { return _adBlock.Get(); }
    Engine::GameObject* EdgeParts() const { return _edgeParts.Get(); }

    // Opens the registered end-of-run panel on top of the game scene's manager with a fresh record
    // from the live generator; false, with an error, when one of them is missing.
    static bool ShowOnTop();

    void Initialize() override;
    // The end-of-run bookkeeping: texts at "0", the coins, the gems and the high score credited,
    // the money bar refreshed, GameEnded, the ad offer, the blocks hidden, the design event.
    void InitializeScreen(const DeadPanelData& data) override;
    // Starts the count-up.
    void ScreenOpened() override;
    void ScreenClosing() override;

    // The setters of the count-ups; coins and gems show a "+".
    void SetScoreText(int score);
    void SetCoinText(int coin);
    void SetGemText(int gem);

    // Each opening leaves the scene once: later clicks of either leave button do nothing.
    void OnPlayAgainButtonClicked();
    void OnMainMenuButtonClicked();
    void OnWatchAdButtonClicked();

    int TargetScore() const { return _targetScore; }
    int TargetCoin() const { return _targetCoin; }
    int TargetGem() const { return _targetGem; }

private:
    Engine::Task<> StatsAnimation();
    void AdWatched();
    // Refreshes the money bar in place with the balances as they are now.
    static void RefreshMoneyPanel();
    static void SendGameEndedEvent(int score);

    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<UIPopupAnimation> _centerPopupAnim;
    Engine::Ref<UIPopupAnimation> _scorePopupAnim;
    Engine::Ref<UIPopupAnimation> _coinPopupAnim;
    Engine::Ref<UIPopupAnimation> _gemPopupAnim;
    Engine::Ref<UIPopupAnimation> _adPopupAnim;
    Engine::Ref<UIEscapeToEdgesAnim> _escapeToEdgesAnim;
    Engine::Ref<Engine::GameObject> _scoreBlock;
    Engine::Ref<Engine::GameObject> _coinBlock;
    Engine::Ref<Engine::GameObject> _gemBlock;
    Engine::Ref<Engine::GameObject> _adBlock;
    Engine::Ref<Engine::GameObject> _edgeParts;
    Engine::Ref<Engine::Button> _playAgainButton;
    Engine::Ref<Engine::Button> _mainMenuButton;
    Engine::Ref<Engine::Button> _watchAdButton;
    Engine::Ref<Engine::Button> _backButton;
    Engine::Ref<Engine::Text> _scoreText;
    Engine::Ref<Engine::Text> _coinText;
    Engine::Ref<Engine::Text> _gemText;
    Engine::Ref<Engine::GameObject> _adWatchedObject;

    int _score = 0;
    int _coin = 0;
    int _gem = 0;
    int _targetScore = 0;
    int _targetCoin = 0;
    int _targetGem = 0;
    bool _adAvailable = false;
    bool _hasLeft = false;
    bool _adRewarded = false;
    // Counts the openings, so that an ad closing after its opening has ended pays nothing.
    std::uint64_t _opening = 0;
};

}  // namespace TulverminkRemaster::UI
