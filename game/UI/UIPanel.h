#pragma once
#include "UI/UIPanelBase.h"

namespace TulverminkRemaster::UI {

// A panel filled from a record of type TPanelData. A new record is built for every opening;
// InitializeScreen runs before the panel is moved under its open parent.
template <class TPanelData>
class UIPanel : public UIPanelBase {
public:
    using PanelData = TPanelData;

    virtual void InitializeScreen(const TPanelData& panelData) { (void)panelData; }

protected:
    UIPanel() = default;
};

}  // namespace TulverminkRemaster::UI
