#pragma once
#include <concepts>

#include "General/SingletonRule.h"
#include "UI/RegisteredPanel.h"
#include "UI/UIPanel.h"

namespace TulverminkRemaster::UI {

// Base of every concrete panel: `class PausePanel : public UIPanelSingleton<PausePanel,
// PausePanelData>`. Initialize collects the controls and registers the panel as its type's
// Instance. A concrete panel also names its placeholder record maker,
// `using DummyDataGenerator = PausePanelDummyDataGenerator;`, which its manager uses when it first
// prepares the panel.
template <class TSingleton, class TPanelData>
class UIPanelSingleton : public UIPanel<TPanelData> {
public:
    // The registered panel, or none (also when the registered one was destroyed with its scene).
    static TSingleton* Instance() { return static_cast<TSingleton*>(RegisteredPanel<TSingleton>::Get()); }
    static TSingleton* TryInstance() { return Instance(); }
    static bool HasInstance() { return Instance() != nullptr; }

    // Collects the controls, then registers: with no live instance this panel becomes Instance; a
    // different live one stays, the error is logged and this panel's object is destroyed at the end
    // of the frame (the caller's preparation goes on with it until then).
    void Initialize() override {
        static_assert(std::derived_from<TSingleton, UIPanelSingleton>, "TSingleton must be the panel itself");
        UIPanel<TPanelData>::Initialize();
        UIPanelBase* self = static_cast<TSingleton*>(this);
        RegisteredPanel<TSingleton>::Slot::RegisterInstance(self);
    }

protected:
    UIPanelSingleton() = default;
};

}  // namespace TulverminkRemaster::UI
