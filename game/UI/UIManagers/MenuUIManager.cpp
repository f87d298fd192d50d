#include "UI/UIManagers/MenuUIManager.h"

#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

void MenuUIManager::Initialize() {
    if (RegisterInstance(this) == Engine::Registration::Refused) return;
    SetCurrentUIManager(this);
}

}  // namespace TulverminkRemaster::UI
