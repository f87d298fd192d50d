#include "UI/Panels/AccountForm.h"

#include "UI/UIManagers/MenuUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TulverminkRemaster::UI {

void AccountForm::SetCloseButton(Engine::Button* button) { _closeButton = Engine::Ref<Engine::Button>(button); }
void AccountForm::SetErrorText(Engine::Text* text) { _errorText = Engine::Ref<Engine::Text>(text); }

void AccountForm::ShowError(std::string_view error) {
    Engine::Text* text = _errorText.Get();
    if (!text) {
        Engine::Debug::LogError("An account popup has no _errorText");
        return;
    }
    std::string shown = "*";
    shown.append(error);
    text->SetText(shown);
    text->gameObject()->SetActive(true);
    _blink.Blink(text);
}

void AccountForm::HideError() {
    _blink.Stop();
    if (Engine::Text* text = _errorText.Get()) text->gameObject()->SetActive(false);
}

void AccountForm::ClearError() {
    HideError();
    if (Engine::Text* text = _errorText.Get()) text->SetText("");
}

Engine::CancellationToken AccountForm::NewCancellation() {
    _cancellationToken.emplace();
    return _cancellationToken->Token();
}

void AccountForm::Close(UIPanelBase& panel) {
    if (_cancellationToken) _cancellationToken->Cancel();
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(panel);
    else
        Engine::Debug::LogError("There is no MenuUIManager to close the popup");
}

}  // namespace TulverminkRemaster::UI
