/*
 * Supplies the language popup with a default record, so English is highlighted without asking the
 * locale service.
 */
#pragma once
#include "UI/IPanelDataGenerator.h"
#include "UI/Panels/LanguageSelectPanelData.h"

namespace TulverminkRemaster::UI {

class LanguageSelectPanelDummyDataGenerator : public IPanelDataGenerator<LanguageSelectPanelData> {
public:
    LanguageSelectPanelData GenerateData() override { return LanguageSelectPanelData{}; }
};

}  // namespace TulverminkRemaster::UI
