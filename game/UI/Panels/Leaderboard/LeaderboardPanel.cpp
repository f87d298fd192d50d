/*
 * Takes the leaderboard from its loading state to the fetched result. An opening hides the result
 * views, shows the loading circle and subscribes OnDataGenerated to the new record's event; the
 * reply then brings up either the connection error or the ranking. SetParts must come before
 * Initialize, which binds the buttons it finds at that moment. List rows are destroyed and made
 * again for a successful reply, while the player's separate row is one lasting object that is
 * filled anew.
 */
#include "UI/Panels/Leaderboard/LeaderboardPanel.h"

#include <utility>

#include "UI/Components/LeaderboardPlayer.h"
#include "UI/Components/RemainingTime.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace TulverminkRemaster::UI {

namespace {
// Deduces the type from the pointer, so SetParts need not spell it out for each part.
template <class T>
Engine::Ref<T> RefTo(T* p) {
    return Engine::Ref<T>(p);
}

std::vector<Engine::Ref<Engine::GameObject>> RefsTo(const std::vector<Engine::GameObject*>& objects) {
    std::vector<Engine::Ref<Engine::GameObject>> refs;
    refs.reserve(objects.size());
    for (Engine::GameObject* o : objects) refs.emplace_back(o);
    return refs;
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void LeaderboardPanel::SetParts(const Parts& parts) {
    _closeButton = RefTo(parts.closeButton);
    _loginButton = RefTo(parts.loginButton);
    _leaderboardPlayerContainer = RefTo(parts.leaderboardPlayerContainer);
    _leaderboardPlayerTemplate = parts.leaderboardPlayerTemplate;
    _notOnLeaderboardPlayer = RefTo(parts.notOnLeaderboardPlayer);
    _notOnLeaderboardPlayerObjects = RefsTo(parts.notOnLeaderboardPlayerObjects);
    _loadingCircle = RefTo(parts.loadingCircle);
    _notLoggedInPanel = RefsTo(parts.notLoggedInPanel);
    _connectionErrorPanel = RefTo(parts.connectionErrorPanel);
    _leaderboardPanel = RefsTo(parts.leaderboardPanel);
    _remainingTime = RefTo(parts.remainingTime);
}

void LeaderboardPanel::SetActive(const Objects& objects, bool on) {
    for (const auto& o : objects) Show(o, on);
}

void LeaderboardPanel::Initialize() {
    UIPanelSingleton::Initialize();
    if (Engine::Button* close = _closeButton.Get()) {
        close->onClick().RemoveAllListeners();
        close->onClick().AddListener(*this, [this] { ClosePanel(); });
    } else {
        Engine::Debug::LogError("LeaderboardPanel has no _closeButton");
    }
    if (Engine::Button* login = _loginButton.Get()) {
        login->onClick().RemoveAllListeners();
        login->onClick().AddListener(*this, [this] { OpenSettingsPanel(); });
    } else {
        Engine::Debug::LogError("LeaderboardPanel has no _loginButton");
    }
}

void LeaderboardPanel::InitializeScreen(const LeaderboardPanelData& panelData) {
    UIPanelSingleton::InitializeScreen(panelData);
    // The last opening may have ended on the error or on the ranking, so both are hidden before
    // the loading circle appears.
    SetActive(_notLoggedInPanel, false);
    Show(_connectionErrorPanel, false);
    SetActive(_leaderboardPanel, false);
    SetActive(_notOnLeaderboardPlayerObjects, false);
    Show(_loadingCircle, true);
    // Comes after the views are reset: were the reply handled first, the lines above would hide
    // its result again.
    ListenAndFetch(_panelData, panelData, *this,
                   [this](const LeaderboardPanelDataContent& content) { OnDataGenerated(content); });
}

void LeaderboardPanel::OnDataGenerated(const LeaderboardPanelDataContent& content) {
    Show(_loadingCircle, false);
    // Leaving here keeps the old rows in place, but their panel objects were hidden when the
    // screen opened.
    if (!content.IsPlayerConnected) {
        Show(_connectionErrorPanel, true);
        return;
    }
    // The login hint and the ranking are not alternatives: a logged-out player sees both.
    SetActive(_notLoggedInPanel, !content.IsPlayerLoggedIn);
    SetActive(_leaderboardPanel, true);

    // The separate row needs a score of at least 0 or a rank above 0. Score 0 with rank 0 passes,
    // while score -1 with rank 0 goes to the last branch and hides the row. A row that passes is
    // still shown only to a logged-in player who is missing from the list.
    if (!content.PlayerData) {
        SetActive(_notOnLeaderboardPlayerObjects, false);
    } else if (content.PlayerData->Score >= 0 || content.PlayerData->Order > 0) {
        if (!content.IsPlayerInLeaderboard && content.IsPlayerLoggedIn) {
            SetActive(_notOnLeaderboardPlayerObjects, true);
            if (LeaderboardPlayer* own = _notOnLeaderboardPlayer.Get()) own->InitializeComponent(*content.PlayerData);
        }
    } else {
        SetActive(_notOnLeaderboardPlayerObjects, false);
    }

    if (Engine::RectTransform* container = _leaderboardPlayerContainer.Get()) {
        Engine::Transform* parent = container->transform();
        // The index counts up while children are being destroyed, so this loop relies on Destroy
        // leaving the child list unchanged until later. If children left at once, every second one
        // would be skipped.
        for (int i = 0; i < parent->childCount(); ++i) Engine::Destroy(parent->GetChild(i)->gameObject());
        if (_leaderboardPlayerTemplate) {
            for (const LeaderboardPlayerComponentData& row : content.LeaderboardPlayerComponentData)
                if (LeaderboardPlayer* copy = _leaderboardPlayerTemplate(*container)) copy->InitializeComponent(row);
        } else {
            Engine::Debug::LogError("LeaderboardPanel has no _leaderboardPlayerTemplate");
        }
    } else {
        Engine::Debug::LogError("LeaderboardPanel has no _leaderboardPlayerContainer");
    }
    // The doomed rows take no space, so the new ones sit in place now.
    if (auto* own = gameObject()->GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*own);
    if (RemainingTime* left = _remainingTime.Get()) left->InitializeComponent(content.RemainingTime);
}

void LeaderboardPanel::OpenSettingsPanel() {
    if (MenuUIManager* manager = MenuUIManager::Instance())
        manager->HidePanel(*this);
    else
        Engine::Debug::LogError("LeaderboardPanel has no MenuUIManager to close it");
    if (_openSettings)
        _openSettings();
    else
        Engine::Debug::LogWarning("LeaderboardPanel has no settings panel to open");
}

void LeaderboardPanel::ClosePanel() { DetachAndHide(_panelData, *this, "LeaderboardPanel"); }

}  // namespace TulverminkRemaster::UI
