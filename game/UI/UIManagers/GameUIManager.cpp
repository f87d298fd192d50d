/*
 * Registers the game scene's manager, then fills and shows or hides its panels one after another
 * with placeholder records.
 */
#include "UI/UIManagers/GameUIManager.h"

#include <string>

#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

namespace {
// A false result also covers a panel that was assigned but has since been destroyed; the warning
// does not stop the remaining panels.
template <class TPanel>
void Prepare(UIManager& manager, const UIPanelField<TPanel>& field, const char* fieldName) {
    if (!field.InitializeWithPlaceholder(manager))
        Engine::Debug::LogWarning(std::string("GameUIManager has no ") + fieldName);
}
}  // namespace

void GameUIManager::Initialize() {
    UIManager::Initialize();
    if (RegisterInstance(this) == Engine::Registration::Taken) SetCurrentUIManager(this);
    Prepare(*this, _gameplayPanel, "_gameplayPanel");
    Prepare(*this, _pausePanel, "_pausePanel");
    Prepare(*this, _continuePanel, "_continuePanel");
    Prepare(*this, _deadPanel, "_deadPanel");
    Prepare(*this, _healPanel, "_healPanel");
}

}  // namespace TulverminkRemaster::UI
