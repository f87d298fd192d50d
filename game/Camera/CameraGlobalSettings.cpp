/*
 * Loads a camera set-up named by the global settings and records a failed load as an error on the
 * reader of that file.
 */
#include "Camera/CameraGlobalSettings.h"

#include <string>

namespace TulverminkRemaster::Camera {

const CameraSettings* CameraGlobalSettings::Resolve(Engine::SettingsReader& reader, const char* member,
                                                    const Engine::AssetReference& reference) {
    // An unnamed set-up is no read error; CameraFollow logs it when asked to switch to it.
    if (reference.IsEmpty()) return nullptr;
    const Engine::SettingsLoadResult<CameraSettings> loaded = CameraSettings::Load(reference);
    if (!loaded)
        reader.AddError(std::string("member ") + member + " names camera settings that did not load: " + reference.path);
    return loaded.asset;
}

}  // namespace TulverminkRemaster::Camera
