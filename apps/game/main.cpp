// The game window: the splash, the menu, then runs from its Play button (RunScene).
#include "RunScene.h"
#include "WindowSetup.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SdlInputSource.h"
#include "engine/render/gl/WindowLoop.h"
#include "engine/ui/Canvas.h"

int main() {
    using namespace Engine;
    // A broken file has already been reported; the defaults hold the same values.
    RenderSettings::LoadAndInitialize();
    const RenderSettings& settings = RenderSettings::Current();
    Screen::SetSize(settings.screenWidth(), settings.screenHeight());
    // The UI is authored in reference units and scaled onto the window's screen.
    Canvas::SetReferenceSize({static_cast<float>(settings.referenceWidth()), static_cast<float>(settings.referenceHeight())});
    // Start-up's frame settings: 60 frames per second, no vsync.
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(0);

    GameWindow window;
    if (!window.Open({settings.windowTitle(), settings.screenWidth(), settings.screenHeight()})) return 1;
    GlRenderer renderer;
    if (!renderer.Initialize()) return 1;
    renderer.Install();
    // Without a sound device the game plays silently (one warning).
    SdlMixerBackend sound;
    sound.Install();
    SdlInputSource input;
    TulverminkRemaster::App::MapArrowKeys(input);
    Input::SetSource(&input);
    // Every window run lays its own track.
    TulverminkRemaster::App::SeedRandomFromClock();

    TulverminkRemaster::App::StartGame();

    WindowLoop loop(window, renderer, input);
    loop.Run();

    Input::SetSource(nullptr);
    renderer.Uninstall();
    sound.Uninstall();
    return 0;
}
