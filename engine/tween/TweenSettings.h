#pragma once
#include "engine/tween/Ease.h"

namespace Engine {

// Library-wide tween settings, set once by the game's start-up.
class TweenSettings {
public:
    // The ease a tween gets when none is given. A tween resolves it when it is made, so changing
    // the default later leaves running tweens as they are.
    static Ease DefaultEase() { return _defaultEase; }
    // Unset restores the built-in default, OutQuad.
    static void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

    static void ResetForTests() { _defaultEase = Ease::OutQuad; }

private:
    static inline Ease _defaultEase = Ease::OutQuad;
};

}  // namespace Engine
