/*
 * Sets up the manager that outlives scene changes, and puts its user-name popup away before one.
 */
#include "UI/UIManagers/GlobalUIManager.h"

#include "General/SingletonRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace TulverminkRemaster::UI {

void GlobalUIManager::Initialize() {
    if (RegisterInstance(this) == Engine::Registration::Taken) SetCurrentUIManager(this);
    if (!_moneyPanel.InitializeWithPlaceholder(*this)) Engine::Debug::LogWarning("GlobalUIManager has no _moneyPanel");
    if (!_setUserNamePanel.InitializeWithPlaceholder(*this))
        Engine::Debug::LogWarning("GlobalUIManager has no _setUserNamePanel");
    // The canvas above the manager has to survive with it, so the whole tree goes.
    Engine::SceneManager::DontDestroyOnLoad(transform()->root()->gameObject());
}

// Base() is enough here, since hiding needs no record and so no full panel type. The empty
// callback and true make it instant; with no parent given, HidePanel chooses the inactive one by
// IsPopup().
void GlobalUIManager::HideUserNamePopup() {
    if (UIPanelBase* popup = _setUserNamePanel.Base())
        HidePanel(*popup, {}, true);
    else
        Engine::Debug::LogWarning("GlobalUIManager has no _setUserNamePanel");
}

}  // namespace TulverminkRemaster::UI
