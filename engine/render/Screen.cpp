/*
 * Stores the game screen's size and restores the default one through an Application reset hook.
 */
#include "engine/render/Screen.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
void ResetScreen() { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }
}  // namespace

// The first call registers the hook, even if its size is refused; later calls, including the
// hook's own, skip that.
void Screen::SetSize(int width, int height) {
    // Every test starts at the headless size.
    static const bool registered = (Application::AddResetHook(ResetStage::Input, &ResetScreen), true);
    (void)registered;
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetSize: width and height must be positive");
        return;
    }
    _width = width;
    _height = height;
}

}  // namespace Engine
