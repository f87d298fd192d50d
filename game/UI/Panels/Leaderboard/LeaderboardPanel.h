#pragma once
#include <functional>
#include <vector>

#include "UI/Action.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelData.h"
#include "UI/Panels/Leaderboard/LeaderboardPanelDummyDataGenerator.h"
#include "UI/UIAnimations/UINoAnimation.h"
#include "UI/UIPanelSingleton.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class LeaderboardPlayer;
class RemainingTime;

// The event's ranking, fetched at every opening: the rows in score order (ticket winners marked),
// the player's own row apart when the player is ranked but not among them, the login hint while
// logged out, and the time left. Closing detaches the panel from its record, so a reply that comes
// later changes nothing.
class LeaderboardPanel : public UIPanelSingleton<LeaderboardPanel, LeaderboardPanelData> {
public:
    using DummyDataGenerator = LeaderboardPanelDummyDataGenerator;
    // Makes one row under the given parent, with its parts set and Awake run.
    using RowRecipe = std::function<LeaderboardPlayer*(Engine::RectTransform& parent)>;

    struct Parts {
        Engine::Button* closeButton = nullptr;
        Engine::Button* loginButton = nullptr;
        Engine::RectTransform* leaderboardPlayerContainer = nullptr;
        RowRecipe leaderboardPlayerTemplate;
        LeaderboardPlayer* notOnLeaderboardPlayer = nullptr;
        std::vector<Engine::GameObject*> notOnLeaderboardPlayerObjects;
        Engine::GameObject* loadingCircle = nullptr;
        std::vector<Engine::GameObject*> notLoggedInPanel;
        Engine::GameObject* connectionErrorPanel = nullptr;
        std::vector<Engine::GameObject*> leaderboardPanel;
        RemainingTime* remainingTime = nullptr;
    };
    void SetParts(const Parts& parts);

    IUIPanelAnimation* OpenCloseAnimation() override { return _animation ? _animation : &_noAnimation; }
    // The slide that opens and closes the panel; it must live on the panel's object.
    void SetAnimation(IUIPanelAnimation* animation) { _animation = animation; }
    // What the login button opens once the board is hidden: the settings panel, set by the scene
    // that holds both.
    void SetSettingsOpener(Action openSettings) { _openSettings = std::move(openSettings); }

    // Binds the close and login buttons to this panel alone (earlier listeners go first).
    void Initialize() override;
    // Shows the loading circle alone, listens to the record and starts its fetch.
    void InitializeScreen(const LeaderboardPanelData& panelData) override;
    void OnDataGenerated(const LeaderboardPanelDataContent& content);
    // Hides the board, then opens the settings panel.
    void OpenSettingsPanel();
    // Drops the record's pending reply, then hides the panel.
    void ClosePanel();

    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::Button* LoginButton() const { return _loginButton.Get(); }
    Engine::RectTransform* LeaderboardPlayerContainer() const { return _leaderboardPlayerContainer.Get(); }
    LeaderboardPlayer* NotOnLeaderboardPlayer() const { return _notOnLeaderboardPlayer.Get(); }
    Engine::GameObject* LoadingCircle() const { return _loadingCircle.Get(); }
    Engine::GameObject* ConnectionErrorPanel() const { return _connectionErrorPanel.Get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& NotOnLeaderboardPlayerObjects() const {
        return _notOnLeaderboardPlayerObjects;
    }
    const std::vector<Engine::Ref<Engine::GameObject>>& NotLoggedInPanel() const { return _notLoggedInPanel; }
    const std::vector<Engine::Ref<Engine::GameObject>>& LeaderboardObjects() const { return _leaderboardPanel; }

private:
    using Objects = std::vector<Engine::Ref<Engine::GameObject>>;
    static void SetActive(const Objects& objects, bool on);

    UINoAnimation _noAnimation;
    IUIPanelAnimation* _animation = nullptr;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Button> _loginButton;
    Engine::Ref<Engine::RectTransform> _leaderboardPlayerContainer;
    RowRecipe _leaderboardPlayerTemplate;
    Engine::Ref<LeaderboardPlayer> _notOnLeaderboardPlayer;
    Objects _notOnLeaderboardPlayerObjects;
    Engine::Ref<Engine::GameObject> _loadingCircle;
    Objects _notLoggedInPanel;
    Engine::Ref<Engine::GameObject> _connectionErrorPanel;
    Objects _leaderboardPanel;
    Engine::Ref<RemainingTime> _remainingTime;
    Action _openSettings;
    LeaderboardPanelData _panelData;
};

}  // namespace TulverminkRemaster::UI
