/*
 * Feeds the clock's tick count to the random source as its seed and gives the window's input
 * source aliases for the four arrow keys.
 */
#include "WindowSetup.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/render/gl/SdlInputSource.h"

namespace TulverminkRemaster::App {

void SeedRandomFromClock() {
    // Starts at different ticks get different seeds.
    Engine::Random::InitState(static_cast<std::uint64_t>(Engine::Time::UtcNowTicks()));
}

void MapArrowKeys(Engine::SdlInputSource& input) {
    using Engine::KeyCode;
    input.SetKeyAlias(KeyCode::LeftArrow, KeyCode::A);
    input.SetKeyAlias(KeyCode::RightArrow, KeyCode::D);
    input.SetKeyAlias(KeyCode::UpArrow, KeyCode::Space);
    input.SetKeyAlias(KeyCode::DownArrow, KeyCode::S);
}

}  // namespace TulverminkRemaster::App
