/*
 * Ties the popup's two buttons to a locale change. Initialize builds a map from locale to button
 * that the highlight code reads, so SetButtons has to run before it. A click on another locale
 * moves the highlight, raises LocalChanged and then refreshes the settings panel.
 */
#include "UI/Panels/LanguageSelectPanel.h"

#include <exception>
#include <string>

#include "Services/Localization/LocalizationManager.h"
#include "UI/BindControl.h"
#include "UI/Components/HoveredButton.h"
#include "UI/Panels/SettingsPanel.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace TulverminkRemaster::UI {

void LanguageSelectPanel::Initialize() {
    AnimatedPanel::Initialize();
    // Without the clear, a second Initialize would keep the old buttons, because emplace leaves an
    // existing key as it is.
    _hoveredButtons.clear();
    _hoveredButtons.emplace(Services::Locales::English, _english);
    _hoveredButtons.emplace(Services::Locales::Turkish, _turkish);
    for (auto& [locale, button] : _hoveredButtons)
        if (HoveredButton* b = button.Get()) b->Initialize(false);
    BindClick(_closeButton.Get(), *this, [this] { ClosePanel(); }, "LanguageSelectPanel has no _closeButton");
    BindClick(_english.Get() ? _english.Get()->OriginalButton() : nullptr, *this,
              [this] { LanguageClicked(_english.Get(), Services::Locales::English); },
              "LanguageSelectPanel has no _english button");
    BindClick(_turkish.Get() ? _turkish.Get()->OriginalButton() : nullptr, *this,
              [this] { LanguageClicked(_turkish.Get(), Services::Locales::Turkish); },
              "LanguageSelectPanel has no _turkish button");
}

void LanguageSelectPanel::InitializeScreen(const LanguageSelectPanelData& panelData) {
    AnimatedPanel::InitializeScreen(panelData);
    HideAllHovers();
    // A locale with no button in the map leaves both highlights off.
    auto it = _hoveredButtons.find(panelData.SelectedLocale);
    if (it != _hoveredButtons.end())
        if (HoveredButton* b = it->second.Get()) b->ShowHover();
}

void LanguageSelectPanel::LanguageClicked(HoveredButton* button, Services::Locales local) {
    const Services::LocalizationManager* locales = Services::LocalizationManager::Instance();
    if (!locales) {
        Engine::Debug::LogError("LanguageSelectPanel has no LocalizationManager: the language stays");
        return;
    }
    try {
        // Both lookups come before the highlight moves, so if either throws, the popup still marks
        // the old language.
        if (locales->CurrentLocale().Locale() == local) return;
        // The event's argument is copied: a subscriber may rebuild the locale list.
        const Services::LocaleData chosen = locales->LocalDataByEnum(local);
        HideAllHovers();
        if (button) button->ShowHover();
        if (LocalChanged.HasSubscribers()) LocalChanged.Invoke(chosen);
    } catch (const std::exception& e) {
        // A failed lookup or a throwing subscriber ends here: the error is logged and the settings
        // panel is not refreshed.
        Engine::Debug::LogError(std::string("LanguageSelectPanel could not change the language: ") + e.what());
        return;
    }
    // After the subscribers, so the flag read here is the new locale's.
    SettingsPanel::RefreshOpenPanel();
}

void LanguageSelectPanel::ClosePanel() {
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(*this);
    else
        Engine::Debug::LogError("There is no MenuUIManager to close the language popup");
}

// Clears both buttons without tracking which one was lit, so callers can light the new one
// straight afterwards and never show two.
void LanguageSelectPanel::HideAllHovers() {
    for (auto& [locale, button] : _hoveredButtons)
        if (HoveredButton* b = button.Get()) b->HideHover();
}

void LanguageSelectPanel::SetButtons(Engine::Button* closeButton, HoveredButton* english, HoveredButton* turkish) {
    _closeButton = Engine::Ref<Engine::Button>(closeButton);
    _english = Engine::Ref<HoveredButton>(english);
    _turkish = Engine::Ref<HoveredButton>(turkish);
}

}  // namespace TulverminkRemaster::UI
