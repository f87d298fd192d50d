#pragma once
#include <string>
#include <type_traits>

#include "engine/data/AssetReference.h"
#include "engine/data/SettingsLoadResult.h"
#include "engine/data/SettingsReader.h"
#include "engine/math/Vector.h"

namespace TulverminkRemaster::Camera {

// One camera set-up (ground or flight). Unlike the single settings assets there are several of
// these, each its own file, reached by path from CameraGlobalSettings.
class CameraSettings {
public:
    static constexpr const char* TypeName = "CameraSettings";

    // Loads the file an asset reference names; errors are logged and leave the result empty.
    static Engine::SettingsLoadResult<CameraSettings> Load(const Engine::AssetReference& reference);

    // Camera position relative to the character; only y and z are used.
    Engine::Vector3 CameraOffset() const { return _cameraOffset; }
    // The camera follows the character's x divided by this. A value with |v| < 1e-6 would divide
    // by zero (0/0 in the centre lane poisons the damping velocity for the rest of the run), so it
    // counts as 1, with one warning per asset.
    float XAxisDivider() const;
    // Smooth time of the position damping, s.
    float CameraSmoothSpeed() const { return _cameraSmoothSpeed; }
    float ShakeDuration() const { return _shakeDuration; }
    // Amplitude on each shaken axis, world units.
    float ShakeStrength() const { return _shakeStrength; }
    int ShakeVibrato() const { return _shakeVibrato; }
    // Smooth time of the forward damping, s.
    float ZSmoothSpeed() const { return _zSmoothSpeed; }
    // Pitch, degrees.
    float Rotation() const { return _rotation; }
    float FieldOfView() const { return _fieldOfView; }

    // The file (or text name) this set-up was read from, for messages.
    const std::string& SourceName() const { return _sourceName; }

    template <class V>
    void VisitMembers(V& v) {
        v("_cameraOffset", _cameraOffset);
        v("_xAxisDivider", _xAxisDivider);
        v("_cameraSmoothSpeed", _cameraSmoothSpeed);
        v("_shakeDuration", _shakeDuration);
        v("_shakeStrength", _shakeStrength);
        v("_shakeVibrato", _shakeVibrato);
        v("_zSmoothSpeed", _zSmoothSpeed);
        v("_rotation", _rotation);
        v("_fieldOfView", _fieldOfView);
        if constexpr (std::is_same_v<V, Engine::SettingsReader>) _sourceName = v.SourceName();
    }

private:
    Engine::Vector3 _cameraOffset{};
    float _xAxisDivider = 0;
    float _cameraSmoothSpeed = 0.3f;
    float _shakeDuration = 0;
    float _shakeStrength = 0;
    int _shakeVibrato = 0;
    float _zSmoothSpeed = 0;
    float _rotation = 0;
    float _fieldOfView = 0;

    std::string _sourceName = TypeName;
    mutable bool _warnedXAxisDivider = false;
};

}  // namespace TulverminkRemaster::Camera
