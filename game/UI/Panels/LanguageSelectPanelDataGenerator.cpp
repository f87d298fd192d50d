/*
 * Reads the current locale into a new record each time, logging an error when that cannot be done.
 */
#include "UI/Panels/LanguageSelectPanelDataGenerator.h"

#include <exception>
#include <string>

#include "Services/Localization/LocalizationManager.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

LanguageSelectPanelData LanguageSelectPanelDataGenerator::GenerateData() {
    LanguageSelectPanelData data;
    const Services::LocalizationManager* locales = Services::LocalizationManager::Instance();
    if (!locales) {
        Engine::Debug::LogError("LanguageSelectPanelDataGenerator has no LocalizationManager");
        return data;
    }
    try {
        data.SelectedLocale = locales->CurrentLocale().Locale();
    } catch (const std::exception& e) {
        // When the read throws, the assignment has not happened, so SelectedLocale still holds the
        // record's default.
        Engine::Debug::LogError(std::string("LanguageSelectPanelDataGenerator has no current locale: ") + e.what());
    }
    return data;
}

}  // namespace TulverminkRemaster::UI
