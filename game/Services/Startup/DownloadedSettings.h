#pragma once
#include <string>
#include <string_view>

#include "General/DataAssetSingleton.h"
#include "engine/core/Log.h"

namespace TulverminkRemaster::Services {

// The end of a settings download at start-up (GlobalData, CharacterSettings): a text that passes
// the strict read and the asset's own rules becomes the registered asset; anything else leaves the
// shipped asset in place. Either way one plain log line says what happened, never an error: a
// missing download is normal on a device that has none.
class DownloadedSettings {
public:
    template <class T>
    static bool Apply(std::string_view text, std::string_view sourceName) {
        if (auto failure = T::LoadDownloaded(text, sourceName)) {
            Failed<T>(*failure);
            return false;
        }
        Engine::Debug::Log(std::string(T::TypeName) + " loaded from downloadable content");
        return true;
    }

    // A download that did not arrive (unknown label, failed transfer, wrong type).
    template <class T>
    static void Failed(std::string_view reason) {
        Engine::Debug::Log(std::string(T::TypeName) + " could not be loaded from downloadable content: " +
                           std::string(reason));
    }
};

}  // namespace TulverminkRemaster::Services
