#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class Slider;
}

namespace TulverminkRemaster::UI {

// Reports the end of a slider drag (the settings panel stores a volume then, not at every step).
class SliderEndDragTrigger : public Engine::Component {
public:
    Engine::Event<> DragEnded;

    // Binds TriggerDragEnd to the slider's end-of-drag event, as the scene does.
    void BindTo(Engine::Slider& slider);
    void TriggerDragEnd() {
        if (DragEnded.HasSubscribers()) DragEnded.Invoke();
    }
    void RemoveAllListeners() { DragEnded.Clear(); }
};

}  // namespace TulverminkRemaster::UI
