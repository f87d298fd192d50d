/*
 * Switches the highlight's object on and off, doing nothing when none is set. The button is looked
 * up only in Initialize, so OriginalButton has nothing to return before that call.
 */
#include "UI/Components/HoveredButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace TulverminkRemaster::UI {

void HoveredButton::SetHover(Engine::GameObject* hover) { _hover = hover; }

void HoveredButton::Initialize(bool showHover) {
    _originalButton = gameObject()->GetComponent<Engine::Button>();
    if (showHover)
        ShowHover();
    else
        HideHover();
}

void HoveredButton::ShowHover() {
    if (Engine::GameObject* hover = _hover.Get()) hover->SetActive(true);
}

void HoveredButton::HideHover() {
    if (Engine::GameObject* hover = _hover.Get()) hover->SetActive(false);
}

}  // namespace TulverminkRemaster::UI
