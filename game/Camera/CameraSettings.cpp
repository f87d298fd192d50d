#include "Camera/CameraSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/SettingsLoader.h"

namespace TulverminkRemaster::Camera {

Engine::SettingsLoadResult<CameraSettings> CameraSettings::Load(const Engine::AssetReference& reference) {
    return Engine::SettingsLoader::LoadFile<CameraSettings>(reference.ResolvedPath());
}

float CameraSettings::XAxisDivider() const {
    // Guard against an unset or zero divider: it counts as 1, warned once for this asset.
    if (std::fabs(_xAxisDivider) >= 1e-6f) return _xAxisDivider;
    if (!_warnedXAxisDivider) {
        _warnedXAxisDivider = true;
        Engine::Debug::LogWarning(_sourceName + ": _xAxisDivider must not be 0; using 1");
    }
    return 1.0f;
}

}  // namespace TulverminkRemaster::Camera
