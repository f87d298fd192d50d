#include "Menu/VovoVavarirHorse.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace TulverminkRemaster::Menu {

void VovoVavarirHorse::Start() {
    Engine::Transform* t = transform();
    Engine::Vector3 turned = t->localEulerAngles();
    turned.y += 360.0f;
    // Each loop adds another full turn, so the horse keeps turning the same way.
    Engine::Tween rotation = Engine::Tweens::LocalRotateEuler(t, turned, TurnSeconds)
                                 .SetEase(Engine::Ease::Linear)
                                 .SetLoops(-1, Engine::LoopType::Incremental);

    Engine::Vector3 raised = t->localPosition();
    raised.y += BobHeight;
    Engine::Tween bob = Engine::Tweens::LocalMove(t, raised, BobSeconds)
                            .SetEase(Engine::Ease::InOutSine)
                            .SetLoops(-1, Engine::LoopType::Yoyo);
    // The draw lies in [0, 1]; its top end is the same phase as its bottom one.
    float phase = Engine::Random::Value();
    if (phase >= 1.0f) phase = 0.0f;
    bob.Goto(phase * BobSeconds, true);

    _tweens.reserve(2);
    _tweens.push_back(bob);
    _tweens.push_back(rotation);
}

void VovoVavarirHorse::OnDestroy() {
    for (const Engine::Tween& tween : _tweens) tween.Kill(false);
    _tweens.clear();
}

}  // namespace TulverminkRemaster::Menu
