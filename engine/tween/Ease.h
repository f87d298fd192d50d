#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// Ease curves by number. 0 means "unset": the tween uses the library's default ease
// (TweenSettings::DefaultEase, OutQuad unless start-up changes it).
enum class Ease : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine = 2, OutSine = 3, InOutSine = 4,
    InQuad = 5, OutQuad = 6, InOutQuad = 7,
    InCubic = 8, OutCubic = 9, InOutCubic = 10,
    InQuart = 11, OutQuart = 12, InOutQuart = 13,
    InQuint = 14, OutQuint = 15, InOutQuint = 16,
    InExpo = 17, OutExpo = 18, InOutExpo = 19,
    InCirc = 20, OutCirc = 21, InOutCirc = 22,
    InElastic = 23, OutElastic = 24, InOutElastic = 25,
    InBack = 26, OutBack = 27, InOutBack = 28,
    InBounce = 29, OutBounce = 30, InOutBounce = 31,
};

constexpr int EaseCount = 32;

// Eased progress for t in [0, 1] (Penner's equations, Back overshoot 1.70158). Unset uses the
// current default ease.
float EaseValue(Ease ease, float t);

// Name as written in data ("OutQuad") and back; nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// The settings reader's hook: an ease is stored by its name or its number.
std::optional<std::string> ReadSettingsValue(const nlohmann::ordered_json& json, Ease& value);

}  // namespace Engine
