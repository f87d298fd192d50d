#pragma once
#include "UI/Components/UIToggle.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace TulverminkRemaster::UI {

// A switch whose knob slides between two markers while its image takes the on or off colour.
class ToggleButton : public UIToggle {
public:
    void SetParts(Engine::RectTransform* onPos, Engine::RectTransform* offPos, Engine::RectTransform* onOffTransform,
                  Engine::Image* onOffImage);

protected:
    void ToggleSetToOnAnim() override;
    void ToggleSetToOffAnim() override;

private:
    void Animate(bool on);

    Engine::Ref<Engine::RectTransform> _onPos;
    Engine::Ref<Engine::RectTransform> _offPos;
    Engine::Ref<Engine::RectTransform> _onOffTransform;
    Engine::Ref<Engine::Image> _onOffImage;
};

}  // namespace TulverminkRemaster::UI
