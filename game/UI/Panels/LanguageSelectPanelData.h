#pragma once
#include "Services/Localization/Locales.h"

namespace TulverminkRemaster::UI {

// The locale the language popup highlights.
struct LanguageSelectPanelData {
    Services::Locales SelectedLocale = Services::Locales::English;
};

}  // namespace TulverminkRemaster::UI
