#pragma once

namespace Engine {

// Hands the clipboard and the browser stand-ins to SDL in the window build: SDL_SetClipboardText
// and SDL_OpenURL (whose failure the browser reports as a warning). Call once the window is open.
void InstallSdlServiceBackends();
void UninstallSdlServiceBackends();

}  // namespace Engine
