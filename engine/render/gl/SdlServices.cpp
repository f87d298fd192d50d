/*
 * Plugs SDL's clipboard and URL calls into the Clipboard and Browser services, and unplugs them by
 * setting null backends.
 */
#include "engine/render/gl/SdlServices.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Browser.h"
#include "engine/services/Clipboard.h"

namespace Engine {

void InstallSdlServiceBackends() {
    Clipboard::SetBackend([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Debug::LogWarning(std::string("The clipboard could not be set: ") + SDL_GetError());
    });
    // SDL_OpenURL returns 0 on success, which becomes true here.
    Browser::SetBackend([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
}

void UninstallSdlServiceBackends() {
    Clipboard::SetBackend(nullptr);
    Browser::SetBackend(nullptr);
}

}  // namespace Engine
