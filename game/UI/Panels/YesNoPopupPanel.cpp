/*
 * Shows a question with two buttons and runs the callback that belongs to the answer. Initialize
 * wires the buttons, InitializeScreen loads a record for one opening, and the click handlers read
 * that record. The Yes latch links the two handlers: once set, it blocks both callbacks until the
 * next InitializeScreen.
 */
#include "UI/Panels/YesNoPopupPanel.h"

#include "UI/UIManagers/UIManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void YesNoPopupPanel::Initialize() {
    AnimatedPanel::Initialize();
    if (Engine::Button* yes = _yes.Get()) {
        // Clearing first keeps a repeated Initialize from stacking listeners; with two, a single
        // No tap would run its handler twice.
        yes->onClick().RemoveAllListeners();
        yes->onClick().AddListener(*this, [this] { OnYesClicked(); });
    } else {
        Engine::Debug::LogError("YesNoPopupPanel has no yes button");
    }
    if (Engine::Button* no = _no.Get()) {
        no->onClick().RemoveAllListeners();
        no->onClick().AddListener(*this, [this] { OnNoClicked(); });
    } else {
        Engine::Debug::LogError("YesNoPopupPanel has no no button");
    }
}

void YesNoPopupPanel::InitializeScreen(const YesNoPopupPanelData& panelData) {
    AnimatedPanel::InitializeScreen(panelData);
    if (Engine::Text* title = _titleText.Get()) title->SetText(panelData.Title);
    if (Engine::Text* message = _messageText.Get()) message->SetText(panelData.Message);
    _panelData = panelData;
    _yesAnswered = false;
}

void YesNoPopupPanel::OnYesClicked() {
    // An empty Yes callback returns before the latch is set, so No can still run its own callback.
    if (_yesAnswered || !_panelData.YesButtonCallback) return;
    // Set before the call: if the callback reopens this popup, InitializeScreen clears the latch,
    // and setting it afterwards would block the new question.
    _yesAnswered = true;
    // A copy: the callback may reopen this popup with a new record.
    Action callback = _panelData.YesButtonCallback;
    callback();
}

void YesNoPopupPanel::OnNoClicked() {
    if (!_yesAnswered && _panelData.NoButtonCallback) {
        Action callback = _panelData.NoButtonCallback;
        callback();
    }
    if (UIManager* manager = UIManager::CurrentUIManager())
        manager->HidePanel(*this);
    else
        Engine::Debug::LogError("YesNoPopupPanel has no UI manager to close it");
}

void YesNoPopupPanel::SetTexts(Engine::Text* title, Engine::Text* message) {
    _titleText = Engine::Ref<Engine::Text>(title);
    _messageText = Engine::Ref<Engine::Text>(message);
}

void YesNoPopupPanel::SetButtons(Engine::Button* yes, Engine::Button* no) {
    _yes = Engine::Ref<Engine::Button>(yes);
    _no = Engine::Ref<Engine::Button>(no);
}

}  // namespace TulverminkRemaster::UI
