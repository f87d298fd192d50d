#pragma once
#include "engine/math/Color.h"

namespace RenderTestSupport {

// The authored look of the strip; the self-test changes one colour.
struct StripPalette {
    Engine::Color ground;
    Engine::Color road;
    Engine::Color barrier;
    Engine::Color crouchBar;
    Engine::Color post;
    Engine::Color ramp;
    Engine::Color coin;
    Engine::Color gem;
    Engine::Color power;
    Engine::Color body;
    Engine::Color head;
    Engine::Color shadow;

    static StripPalette Authored();
};

// A strip of track built in code with every primitive on it, seen by the ground camera set-up
// behind feet at z = 0 with the world bending from the feet on.
void BuildPrimitiveStrip(const StripPalette& palette);

}  // namespace RenderTestSupport
