#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "UI/Action.h"
#include "UI/Components/TextBlink.h"
#include "engine/core/Ref.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/CancellationToken.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace TulverminkRemaster::UI {

class UIPanelBase;

// What the login and sign-up popups share: the close button that cancels the running request,
// the error text with its "*" and blink, and the request's cancellation source.
class AccountForm {
public:
    void SetCloseButton(Engine::Button* button);
    void SetErrorText(Engine::Text* text);
    Engine::Button* CloseButton() const { return _closeButton.Get(); }
    Engine::Text* ErrorText() const { return _errorText.Get(); }

    // "*" and the message in the error text, shown and blinking; it stays until the next attempt
    // or the next opening.
    void ShowError(std::string_view error);

protected:
    // A valid e-mail and a password of the shortest length (in UTF-16 units); otherwise shows the
    // first failure ("Email is not valid" before the password) and returns false.
    bool CheckEmailAndPassword(const std::string& email, const std::string& password);
    // Hides `panel` through the menu's manager, then runs `open` once the hide has ended.
    static void HideThenOpen(UIPanelBase& panel, Action open);
    void HideError();
    // Empties the error text too, as an opening does.
    void ClearError();
    // A new source for the next request, kept so that closing the popup can cancel it.
    Engine::CancellationToken NewCancellation();
    void ForgetCancellation() { _cancellationToken.reset(); }
    // Cancels the running request, if any, then hides `panel` through the menu's manager.
    void Close(UIPanelBase& panel);

private:
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<Engine::Text> _errorText;
    std::optional<Engine::CancellationSource> _cancellationToken;
    TextBlink _blink;
};

}  // namespace TulverminkRemaster::UI
