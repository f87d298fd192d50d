#pragma once
#include "UI/PanelDataGeneratorSingleton.h"
#include "UI/Panels/LanguageSelectPanelData.h"

namespace TulverminkRemaster::UI {

// The current locale (English, with an error, when the locale service is not up).
class LanguageSelectPanelDataGenerator
    : public PanelDataGeneratorSingleton<LanguageSelectPanelDataGenerator, LanguageSelectPanelData> {
public:
    LanguageSelectPanelDataGenerator() = default;
    LanguageSelectPanelData GenerateData() override;
};

}  // namespace TulverminkRemaster::UI
