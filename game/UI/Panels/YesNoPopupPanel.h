#pragma once
#include "UI/AnimatedPanel.h"
#include "UI/Panels/YesNoPopupPanelData.h"
#include "UI/Panels/YesNoPopupPanelDummyDataDataGenerator.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// The menu's question popup: a title, a message, and Yes and No running the record's callbacks.
// Yes leaves the popup open (an account change covers it with the loading screen); No runs its
// callback and then hides the popup.
//
// Each opening answers Yes once: a Yes that ran a callback latches until the next opening, so a
// second tap cannot apply an account change twice, and No then only hides the popup (a change the
// applier refused never leaves the popup stuck over the menu).
class YesNoPopupPanel : public AnimatedPanel<YesNoPopupPanel, YesNoPopupPanelData> {
public:
    using DummyDataGenerator = YesNoPopupPanelDummyDataDataGenerator;

    // Collects the controls, then binds Yes and No to this panel alone.
    void Initialize() override;
    // Shows the texts, keeps the record and clears the Yes latch.
    void InitializeScreen(const YesNoPopupPanelData& panelData) override;

    void OnYesClicked();
    void OnNoClicked();

    void SetTexts(Engine::Text* title, Engine::Text* message);
    void SetButtons(Engine::Button* yes, Engine::Button* no);
    Engine::Text* TitleText() const { return _titleText.Get(); }
    Engine::Text* MessageText() const { return _messageText.Get(); }
    Engine::Button* YesButton() const { return _yes.Get(); }
    Engine::Button* NoButton() const { return _no.Get(); }
    bool YesAnswered() const { return _yesAnswered; }

private:
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _messageText;
    Engine::Ref<Engine::Button> _yes;
    Engine::Ref<Engine::Button> _no;
    YesNoPopupPanelData _panelData;
    bool _yesAnswered = false;
};

}  // namespace TulverminkRemaster::UI
