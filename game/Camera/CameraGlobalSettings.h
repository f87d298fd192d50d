#pragma once
#include <type_traits>

#include "Camera/CameraSettings.h"
#include "General/DataAssetSingleton.h"
#include "engine/data/AssetReference.h"
#include "engine/data/SettingsReader.h"

namespace TulverminkRemaster::Camera {

// The ground and the flight camera set-ups and how fast a switch between them runs, read from
// assets/settings/CameraGlobalSettings.json. The set-ups are separate files named by path and are
// read together with this one.
class CameraGlobalSettings : public General::DataAssetSingleton<CameraGlobalSettings> {
public:
    static constexpr const char* TypeName = "CameraGlobalSettings";

    // Null when the file names no set-up.
    const CameraSettings* GroundCameraSettings() const { return _groundSettings; }
    const CameraSettings* FlyCameraSettings() const { return _flySettings; }
    // Seconds of the pitch tween on a switch.
    float RotationSwitchDuration() const { return _rotationSwitchDuration; }
    // Seconds of the field-of-view tween on a switch.
    float FieldOfViewSwitchDuration() const { return _fieldOfViewSwitchDuration; }

    template <class V>
    void VisitMembers(V& v) {
        v("_groundCameraSettings", _groundCameraSettings);
        v("_flyCameraSettings", _flyCameraSettings);
        v("_rotationSwitchDuration", _rotationSwitchDuration);
        v("_fieldOfViewSwitchDuration", _fieldOfViewSwitchDuration);
        // The set-ups are read with this file, so a bad one fails it and is reported with it.
        if constexpr (std::is_same_v<V, Engine::SettingsReader>) {
            _groundSettings = Resolve(v, "_groundCameraSettings", _groundCameraSettings);
            _flySettings = Resolve(v, "_flyCameraSettings", _flyCameraSettings);
        }
    }

private:
    static const CameraSettings* Resolve(Engine::SettingsReader& reader, const char* member,
                                         const Engine::AssetReference& reference);

    Engine::AssetReference _groundCameraSettings;
    Engine::AssetReference _flyCameraSettings;
    float _rotationSwitchDuration = 0;
    float _fieldOfViewSwitchDuration = 0;
    const CameraSettings* _groundSettings = nullptr;
    const CameraSettings* _flySettings = nullptr;
};

}  // namespace TulverminkRemaster::Camera
