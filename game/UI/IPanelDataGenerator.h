#pragma once

namespace TulverminkRemaster::UI {

// Builds a new record for a panel's next opening.
template <class TPanelData>
class IPanelDataGenerator {
public:
    virtual ~IPanelDataGenerator() = default;
    virtual TPanelData GenerateData() = 0;
};

}  // namespace TulverminkRemaster::UI
