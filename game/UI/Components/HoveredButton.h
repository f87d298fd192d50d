#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A button with a highlight that can be shown or hidden.
class HoveredButton : public Engine::Component {
public:
    void SetHover(Engine::GameObject* hover);
    // Finds the button on this object, then shows or hides the highlight.
    virtual void Initialize(bool showHover);
    void ShowHover();
    void HideHover();

    Engine::Button* OriginalButton() const { return _originalButton.Get(); }

private:
    Engine::Ref<Engine::GameObject> _hover;
    Engine::Ref<Engine::Button> _originalButton;
};

}  // namespace TulverminkRemaster::UI
