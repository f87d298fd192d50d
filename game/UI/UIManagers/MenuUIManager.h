#pragma once
#include "UI/UIManagers/UIManager.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::UI {

inline constexpr Engine::FixedText kMenuUIManagerDuplicateText{"Multiple MenuUIManager instances in the scene!"};

// The menu scene's manager. So far it only registers itself; its panels arrive with the menu
// panels, which it will prepare in its Initialize.
class MenuUIManager
    : public UIManager,
      public Engine::InstanceSlot<MenuUIManager, Engine::InstancePolicy::ErrorKeepFirst<kMenuUIManagerDuplicateText>> {
public:
    static constexpr const char* kDuplicateMessage = kMenuUIManagerDuplicateText.value;

    // Registers this manager as Instance and as the current manager when no live one is registered
    // (one destroyed with an earlier menu scene counts as none); otherwise logs the error and goes
    // on without registering.
    void Initialize() override;
};

}  // namespace TulverminkRemaster::UI
