/*
 * Passes the slider's end-of-drag event on to DragEnded, with this component owning the listener.
 */
#include "UI/Components/SliderEndDragTrigger.h"

#include "engine/ui/Slider.h"

namespace TulverminkRemaster::UI {

void SliderEndDragTrigger::BindTo(Engine::Slider& slider) {
    slider.onEndDrag().AddListener(*this, [this] { TriggerDragEnd(); });
}

}  // namespace TulverminkRemaster::UI
