#pragma once
#include "UI/IPanelDataGenerator.h"

namespace TulverminkRemaster::UI {

// A panel's live record maker, one registered per type. Initialize registers it with no check, so
// a later generator of the same type replaces an earlier one. A generator that is destroyed while
// registered leaves no instance behind, never a dangling one.
template <class TSingleton, class TPanelData>
class PanelDataGeneratorSingleton : public IPanelDataGenerator<TPanelData> {
public:
    ~PanelDataGeneratorSingleton() override {
        if (_registered == this) {
            _registered = nullptr;
            _instance = nullptr;
        }
    }
    PanelDataGeneratorSingleton(const PanelDataGeneratorSingleton&) = delete;
    PanelDataGeneratorSingleton& operator=(const PanelDataGeneratorSingleton&) = delete;

    static TSingleton* Instance() { return _instance; }

    virtual void Initialize() {
        _instance = static_cast<TSingleton*>(this);
        _registered = this;
    }

protected:
    PanelDataGeneratorSingleton() = default;

private:
    static inline TSingleton* _instance = nullptr;
    // The same object seen as this base, so the destructor can compare without a downcast.
    static inline const PanelDataGeneratorSingleton* _registered = nullptr;
};

}  // namespace TulverminkRemaster::UI
