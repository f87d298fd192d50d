#pragma once
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::UI {

// Binds `handler` to `uiEvent` of a control, owned by `owner`, after removing every earlier
// listener, so that preparing a panel twice leaves one binding. A missing control is logged with
// `what` ("LoginPanel has no _loginButton") and left unbound.
template <class Control, class GetEvent, class Handler>
void BindControl(Control* control, GetEvent&& uiEvent, const Engine::Component& owner, Handler&& handler,
                 const char* what) {
    if (!control) {
        Engine::Debug::LogError(what);
        return;
    }
    auto& e = std::forward<GetEvent>(uiEvent)(*control);
    e.RemoveAllListeners();
    e.AddListener(owner, std::forward<Handler>(handler));
}

// The usual case: a button's click.
template <class Button, class Handler>
void BindClick(Button* button, const Engine::Component& owner, Handler&& handler, const char* what) {
    BindControl(button, [](Button& b) -> auto& { return b.onClick(); }, owner, std::forward<Handler>(handler), what);
}

}  // namespace TulverminkRemaster::UI
