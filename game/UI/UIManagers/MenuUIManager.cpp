/*
 * Registers the first live menu manager as instance and current manager; a later one logs an error
 * and leaves both unchanged.
 */
#include "UI/UIManagers/MenuUIManager.h"

#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

void MenuUIManager::Initialize() {
    if (_instance.IsAlive()) {
        Engine::Debug::LogError(kDuplicateMessage);
        return;
    }
    _instance = Engine::Ref<MenuUIManager>(this);
    SetCurrentUIManager(this);
}

}  // namespace TulverminkRemaster::UI
