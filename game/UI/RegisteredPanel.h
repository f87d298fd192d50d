#pragma once
#include "General/SingletonRule.h"
#include "UI/UIPanelBase.h"
#include "engine/core/InstanceSlot.h"

namespace TulverminkRemaster::UI {

template <class TSingleton, class TPanelData>
class UIPanelSingleton;

// The registered panel of type TPanel, seen through its untyped base. It lets code that cannot
// include the panel's own header (the managers' money-bar operations) reach the registered
// instance; UIPanelSingleton keeps it and is the only writer.
template <class TPanel>
class RegisteredPanel {
public:
    RegisteredPanel() = delete;

    // None when no panel registered or the registered one was destroyed.
    static UIPanelBase* Get() { return Slot::TryInstance(); }

private:
    template <class, class>
    friend class UIPanelSingleton;
    using Slot = Engine::InstanceSlot<UIPanelBase, General::SingleObjectRule, TPanel>;
};

}  // namespace TulverminkRemaster::UI
