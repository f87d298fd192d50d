#pragma once

namespace Engine {
class SdlInputSource;
}

// What the game window sets up that the headless runs (tests, tulvermink-sim) do not.
namespace TulverminkRemaster::App {

// Seeds the process-wide random source from the clock (Time's clock), so that each window run
// lays its own track; the simulation and the tests keep their fixed seeds.
void SeedRandomFromClock();

// The arrow keys read as the game's keys: Left as A, Right as D, Up as Space, Down as S.
void MapArrowKeys(Engine::SdlInputSource& input);

}  // namespace TulverminkRemaster::App
