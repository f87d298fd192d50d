#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace TulverminkRemaster::UI {

// The loading text's dots: every interval the count steps 1, 2, 3, 0, ... and the dots text shows
// one dot padded with dots up to the count (so 0 and 1 both show one dot).
class LoadingText : public Engine::Component {
public:
    void SetDots(Engine::Text* dots);
    void SetDotInterval(float seconds) { _dotInterval = seconds; }
    int DotAmount() const { return _dotAmount; }

    void Awake() override;
    void Update() override;

private:
    float _dotInterval = 0.5f;
    Engine::Ref<Engine::Text> _loadingTextDots;
    int _dotAmount = 0;
    float _dotTimer = 0.0f;
    std::string _buffer;
};

}  // namespace TulverminkRemaster::UI
