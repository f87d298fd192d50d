#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/SettingsValues.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenSettings.h"

namespace Engine {

namespace {

// Indexed by the enum's number, so the order must match Ease exactly. An entry left off the end
// would still compile and become an empty name.
constexpr std::array<std::string_view, EaseCount> kNames = {
    "Unset",     "Linear",     "InSine",      "OutSine",    "InOutSine",    "InQuad",     "OutQuad",
    "InOutQuad", "InCubic",    "OutCubic",    "InOutCubic", "InQuart",      "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",  "InExpo",     "OutExpo",      "InOutExpo",  "InCirc",
    "OutCirc",   "InOutCirc",  "InElastic",   "OutElastic", "InOutElastic", "InBack",     "OutBack",
    "InOutBack", "InBounce",   "OutBounce",   "InOutBounce",
};

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Radians per unit of the sine argument. That argument grows by 10 over the curve, so one swing
// lasts 0.3 of the duration; the in-out version grows by 20 and swings once per 0.225.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// The factor 2^(p-1) brings the first half to 0.5 at the midpoint. For n = 3, t = 0.25 gives 4 *
// 0.015625 = 0.0625, and t = 0.75 gives the mirrored 0.9375.
float InOutPower(float t, int n) {
    const float p = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    using std::cos, std::sin, std::sqrt, std::pow;
    constexpr float pi = Mathf::PI;
    switch (ease) {
        case Ease::Unset: {
            const Ease fallback = TweenSettings::DefaultEase();
            // A default that is itself Unset would recurse forever, so it is replaced with OutQuad
            // here.
            return fallback == Ease::Unset ? EaseValue(Ease::OutQuad, t) : EaseValue(fallback, t);
        }
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - cos(t * pi / 2.0f);
        case Ease::OutSine: return sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // The exponential eases never quite reach their ends, so the ends are pinned.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : pow(2.0f, 10.0f * t - 10.0f);
        // Unpinned, t = 1 would give 1 - 2^-10, about 0.999, leaving the value just short of its
        // end.
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // Clamped inside the roots so that a value a hair outside [0, 1] cannot produce NaN.
        case Ease::InCirc: return 1.0f - sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (sqrt(std::max(0.0f, 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f))) + 1.0f) / 2.0f;
        case Ease::InElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return -pow(2.0f, 10.0f * t - 10.0f) * sin((10.0f * t - 10.75f) * kElasticPeriod);
        // The 0.75 shift puts the sine at -1 when t = 0, so the curve starts from 0. It then
        // overshoots: t = 0.15 gives 2^-1.5 + 1, about 1.35.
        case Ease::OutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return pow(2.0f, -10.0f * t) * sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? -(pow(2.0f, 20.0f * t - 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) / 2.0f
                            : pow(2.0f, -20.0f * t + 10.0f) * sin((20.0f * t - 11.125f) * kElasticInOutPeriod) / 2.0f +
                                  1.0f;
        // Dips to about -0.1 near t = 0.42 before rising to 1; OutBack mirrors this and peaks near
        // 1.1.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        // OutBounce turned around in both time and value, so the small bounces come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;  // a number outside the enum (a bad cast) moves linearly rather than not at all
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // The bounds check covers numbers cast from outside the enum, which yield an empty view.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Exact, case-sensitive match. "Unset" is a valid name and returns Ease::Unset, not nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::optional<std::string> ReadSettingsValue(const nlohmann::ordered_json& json, Ease& value) {
    using SettingsValues::IntRead;
    if (json.is_string()) {
        const auto& easeName = json.get_ref<const std::string&>();
        const auto ease = EaseFromName(easeName);
        if (!ease) return "names an unknown ease \"" + easeName + "\"";
        value = *ease;
        return std::nullopt;
    }
    int number = 0;
    switch (SettingsValues::ToInt(json, number)) {
        case IntRead::Ok: break;
        case IntRead::WrongType: return std::string("must be an ease number or name");
        case IntRead::OutOfRange: return std::string("is out of range");
    }
    if (number < 0 || number >= EaseCount) return std::string("is out of range");
    value = static_cast<Ease>(number);
    return std::nullopt;
}

}  // namespace Engine
