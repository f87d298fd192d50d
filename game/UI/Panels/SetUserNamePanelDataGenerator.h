#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/SetUserNamePanelData.h"

namespace TulverminkRemaster::UI {

// The popup's live record: a new one with no callback; the opener sets one when it needs it.
class SetUserNamePanelDataGenerator
    : public PanelDataGeneratorSingleton<SetUserNamePanelDataGenerator, SetUserNamePanelData> {
public:
    SetUserNamePanelDataGenerator() = default;
    SetUserNamePanelData GenerateData() override { return SetUserNamePanelData{}; }
};

}  // namespace TulverminkRemaster::UI
