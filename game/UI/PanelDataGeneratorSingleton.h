#pragma once
#include "UI/IPanelDataGenerator.h"
#include "engine/core/InstanceSlot.h"

namespace TulverminkRemaster::UI {

// A panel's live record maker, one registered per type. Initialize registers it with no check, so
// a later generator of the same type replaces an earlier one. A generator that is destroyed while
// registered leaves no instance behind, never a dangling one.
template <class TSingleton, class TPanelData>
class PanelDataGeneratorSingleton : public IPanelDataGenerator<TPanelData>,
                                    public Engine::InstanceSlot<TSingleton, Engine::InstancePolicy::Replace> {
public:
    PanelDataGeneratorSingleton(const PanelDataGeneratorSingleton&) = delete;
    PanelDataGeneratorSingleton& operator=(const PanelDataGeneratorSingleton&) = delete;

    virtual void Initialize() { this->RegisterInstance(static_cast<TSingleton*>(this)); }

protected:
    PanelDataGeneratorSingleton() = default;
};

}  // namespace TulverminkRemaster::UI
