/*
 * Loads render settings from a file or from text, repairs an unusable light direction or screen
 * size, and registers the result for Current to hand out. Both loads pass through Register, which
 * initializes only a result that holds an asset.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/data/SettingsLoader.h"

namespace Engine {

const RenderSettings& RenderSettings::Current() {
    static const RenderSettings defaults;
    const RenderSettings* registered = TryInstance();
    return registered ? *registered : defaults;
}

std::string RenderSettings::AssetPath() { return AssetPaths::Resolve(std::string("settings/") + TypeName + ".json"); }

SettingsLoadResult<RenderSettings> RenderSettings::LoadAndInitialize() {
    return Register(SettingsLoader::LoadFile<RenderSettings>(AssetPath()));
}

SettingsLoadResult<RenderSettings> RenderSettings::LoadAndInitialize(std::string_view text, std::string_view sourceName) {
    return Register(SettingsLoader::LoadText<RenderSettings>(text, sourceName));
}

SettingsLoadResult<RenderSettings> RenderSettings::Register(SettingsLoadResult<RenderSettings> result) {
    if (result.asset) result.asset->Initialize();
    return result;
}

void RenderSettings::Initialize() {
    const Vector3 unit = _lightDirection.normalized();
    // Relies on normalized() giving zero for a vector without usable length; (0, -2, 0) passes and
    // is stored as (0, -1, 0).
    if (unit == Vector3::zero()) {
        Debug::LogError("RenderSettings: _lightDirection must not be zero; the default light is used");
        _lightDirection = RenderSettings().lightDirection();
    } else {
        _lightDirection = unit;
    }
    // One bad side replaces both, so 800 x 0 becomes 540 x 960, not 800 x 960.
    if (_screenWidth <= 0 || _screenHeight <= 0) {
        Debug::LogError("RenderSettings: _screenWidth and _screenHeight must be positive; 540 x 960 is used");
        _screenWidth = 540;
        _screenHeight = 960;
    }
    // Comes last so that Current never hands out unrepaired values.
    SetInstance(this);
}

}  // namespace Engine
