/*
 * Gives each sound path of the settings asset its loaded clip by running one loader over the pairs
 * that EachClip supplies, so a bad path costs only its own sound.
 */
#include "Services/Audio/AudioSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace TulverminkRemaster::Services {

void AudioSettings::Initialize() {
    DataAssetSingleton::Initialize();
    auto load = [](const char* member, const Engine::AssetReference& path, Engine::AudioClipRef& clip) {
        // Cleared first, so a repeated call whose path is now empty does not keep the earlier
        // clip.
        clip = nullptr;
        if (path.IsEmpty()) {
            Engine::Debug::LogWarning(std::string("AudioSettings.") + member + " names no clip; it plays nothing");
            return;
        }
        std::string error;
        clip = Engine::AudioClip::Load(path.path, &error);
        if (!clip)
            Engine::Debug::LogWarning(std::string("AudioSettings.") + member + ": " + path.path + " could not be read (" +
                                      error + "); it plays nothing");
    };
    EachClip(*this, load);
}

}  // namespace TulverminkRemaster::Services
