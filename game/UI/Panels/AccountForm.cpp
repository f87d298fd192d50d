/*
 * Runs the error line, the input check and the request's cancellation for the account popups. The
 * check shows its own failure, so a caller needs only the result. Closing or switching a popup
 * goes through the menu's manager; without one, an error is logged and the panel is left as it is.
 */
#include "UI/Panels/AccountForm.h"

#include <utility>

#include "UI/Panels/AccountErrorMessages.h"
#include "UI/UIManagers/MenuUIManager.h"
#include "Utilities/GeneralUtilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/io/Utf8.h"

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

bool AccountForm::CheckEmailAndPassword(const std::string& email, const std::string& password) {
    if (!Utilities::GeneralUtilities::IsValidEmail(email)) {
        ShowError(AccountErrorMessages::EmailNotValid);
        return false;
    }
    // Units are counted, not bytes: "ééé" takes 6 bytes in UTF-8 but is 3 units, so it is too
    // short.
    if (Engine::Utf8::Utf16Length(password) < AccountErrorMessages::MinPasswordLength) {
        ShowError(AccountErrorMessages::PasswordTooShort);
        return false;
    }
    return true;
}

void AccountForm::HideThenOpen(UIPanelBase& panel, Action open) {
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(panel, std::move(open));
    else
        Engine::Debug::LogError("There is no MenuUIManager to switch popups");
}

void AccountForm::HideError() {
    // Stopped first, so the text is back at its resting alpha before it is hidden.
    _blink.Stop();
    if (Engine::Text* text = _errorText.Get()) text->gameObject()->SetActive(false);
}

void AccountForm::ClearError() {
    HideError();
    if (Engine::Text* text = _errorText.Get()) text->SetText("");
}

Engine::CancellationToken AccountForm::NewCancellation() {
    // Replaces the source of an earlier request; from here on Close can cancel only the newest
    // one.
    _cancellationToken.emplace();
    return _cancellationToken->Token();
}

void AccountForm::Close(UIPanelBase& panel) {
    // Done before the manager is looked up, so the request is cancelled even when the popup cannot
    // be hidden.
    if (_cancellationToken) _cancellationToken->Cancel();
    if (MenuUIManager* menu = MenuUIManager::Instance())
        menu->HidePanel(panel);
    else
        Engine::Debug::LogError("There is no MenuUIManager to close the popup");
}

}  // namespace TulverminkRemaster::UI
