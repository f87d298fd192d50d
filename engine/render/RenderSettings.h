#pragma once
#include <string>

#include "engine/core/InstanceSlot.h"
#include "engine/data/SettingsLoadResult.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// How the game looks on screen, read from assets/settings/RenderSettings.json. A member missing
// from the file keeps the value below, which is the authored one.
class RenderSettings : public InstanceSlot<RenderSettings, InstancePolicy::Replace> {
public:
    static constexpr const char* TypeName = "RenderSettings";

    // The registered asset, or one holding the defaults when none is (headless tests). Readers
    // fetch it at every use, so a replaced asset is seen at once.
    static const RenderSettings& Current();
    // Loads assets/settings/RenderSettings.json and registers it. On an error (already logged)
    // the result holds no asset and the registered one stays.
    static SettingsLoadResult<RenderSettings> LoadAndInitialize();
    // The same from a text in memory; messages name `sourceName`.
    static SettingsLoadResult<RenderSettings> LoadAndInitialize(std::string_view text, std::string_view sourceName);
    static std::string AssetPath();

    // Normalises the light direction and registers this asset in place of any earlier one.
    void Initialize();

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    int referenceWidth() const { return _referenceWidth; }
    int referenceHeight() const { return _referenceHeight; }
    // Empty unless the file names it (the engine knows no game's name): the app titles its window then.
    const std::string& windowTitle() const { return _windowTitle; }
    Color clearColor() const { return _clearColor; }
    // Unit length once initialized: the direction the light travels in.
    Vector3 lightDirection() const { return _lightDirection; }
    float ambient() const { return _ambient; }
    float nearClip() const { return _nearClip; }
    float farClip() const { return _farClip; }
    float verticalBendCurvature() const { return _verticalBendCurvature; }
    float horizontalBendCurvature() const { return _horizontalBendCurvature; }
    const std::string& fontFolder() const { return _fontFolder; }
    const std::string& regularFont() const { return _regularFont; }
    const std::string& boldFont() const { return _boldFont; }
    Color buttonPressedTint() const { return _buttonPressedTint; }
    Color buttonDisabledTint() const { return _buttonDisabledTint; }
    Color shieldColor() const { return _shieldColor; }
    float shieldScale() const { return _shieldScale; }
    Color shadowColor() const { return _shadowColor; }

    template <class V>
    void VisitMembers(V& v) {
        v("_screenWidth", _screenWidth);
        v("_screenHeight", _screenHeight);
        v("_referenceWidth", _referenceWidth);
        v("_referenceHeight", _referenceHeight);
        v("_windowTitle", _windowTitle);
        v("_clearColor", _clearColor);
        v("_lightDirection", _lightDirection);
        v("_ambient", _ambient);
        v("_nearClip", _nearClip);
        v("_farClip", _farClip);
        v("_verticalBendCurvature", _verticalBendCurvature);
        v("_horizontalBendCurvature", _horizontalBendCurvature);
        v("_fontFolder", _fontFolder);
        v("_regularFont", _regularFont);
        v("_boldFont", _boldFont);
        v("_buttonPressedTint", _buttonPressedTint);
        v("_buttonDisabledTint", _buttonDisabledTint);
        v("_shieldColor", _shieldColor);
        v("_shieldScale", _shieldScale);
        v("_shadowColor", _shadowColor);
    }

private:
    static SettingsLoadResult<RenderSettings> Register(SettingsLoadResult<RenderSettings> result);

    int _screenWidth = 540;
    int _screenHeight = 960;
    int _referenceWidth = 1080;
    int _referenceHeight = 1920;
    std::string _windowTitle;
    Color _clearColor{0.62f, 0.85f, 0.96f, 1.0f};
    Vector3 _lightDirection = Vector3(0.3f, -1.0f, 0.5f).normalized();
    float _ambient = 0.45f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    float _verticalBendCurvature = 0.0015f;
    float _horizontalBendCurvature = 0.0005f;
    std::string _fontFolder = "/usr/share/fonts/truetype/dejavu";
    std::string _regularFont = "DejaVuSans.ttf";
    std::string _boldFont = "DejaVuSans-Bold.ttf";
    Color _buttonPressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    Color _buttonDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Color _shieldColor{0.4f, 0.88f, 1.0f, 0.35f};
    float _shieldScale = 1.15f;
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
};

}  // namespace Engine
