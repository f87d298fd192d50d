#pragma once
#include <map>

#include "Services/Localization/LocaleData.h"
#include "Services/Localization/Locales.h"
#include "UI/AnimatedPanel.h"
#include "UI/Panels/LanguageSelectPanelData.h"
#include "UI/Panels/LanguageSelectPanelDummyDataGenerator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
}

namespace TulverminkRemaster::UI {

class HoveredButton;

// The language popup: English and Turkish, the current one highlighted. Choosing another raises
// LocalChanged, whose subscribers select and store the locale, then refreshes the settings panel
// under it; the popup stays open.
class LanguageSelectPanel : public AnimatedPanel<LanguageSelectPanel, LanguageSelectPanelData> {
public:
    using DummyDataGenerator = LanguageSelectPanelDummyDataGenerator;

    // Raised with the chosen locale. It lives for the whole process and is never cleared.
    static inline Engine::Event<const Services::LocaleData&> LocalChanged;

    void Initialize() override;
    void InitializeScreen(const LanguageSelectPanelData& panelData) override;

    // Nothing happens for the current locale.
    void LanguageClicked(HoveredButton* button, Services::Locales local);
    void ClosePanel();

    void SetButtons(Engine::Button* closeButton, HoveredButton* english, HoveredButton* turkish);
    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    HoveredButton* English() const { return _english.Get(); }
    HoveredButton* Turkish() const { return _turkish.Get(); }

private:
    void HideAllHovers();

    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<HoveredButton> _english;
    Engine::Ref<HoveredButton> _turkish;
    std::map<Services::Locales, Engine::Ref<HoveredButton>> _hoveredButtons;
};

}  // namespace TulverminkRemaster::UI
