#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace TulverminkRemaster::Menu {

// A carousel horse of the menu scene: it turns about Y once every 15 s and bobs 0.1 up and down
// from a random phase, for as long as it lives.
class VovoVavarirHorse : public Engine::Component {
public:
    static constexpr float TurnSeconds = 15.0f;
    static constexpr float BobSeconds = 1.0f;
    static constexpr float BobHeight = 0.1f;

    void Start() override;
    void OnDestroy() override;

    const std::vector<Engine::Tween>& Tweens() const { return _tweens; }

private:
    std::vector<Engine::Tween> _tweens;
};

}  // namespace TulverminkRemaster::Menu
