#pragma once
#include <concepts>
#include <cstddef>
#include <filesystem>
#include <string>
#include <type_traits>

#include "engine/core/Random.h"

namespace TulverminkRemaster::Utilities {

// An enum numbered 0..n-1 that declares its n beside it, found by argument-dependent lookup:
//   constexpr int EnumValueCount(BuyType) { return 2; }
template <class E>
concept EnumWithValueCount = std::is_enum_v<E> && requires(E e) {
    { EnumValueCount(e) } -> std::convertible_to<int>;
};

class GeneralUtilities {
public:
    GeneralUtilities() = delete;

    // The longest address there is; a longer text is never one.
    static constexpr std::size_t MaxEmailLength = 254;

    // The whole text is one address: name, "@", domain, "." and a top-level part of two or more
    // letters, at most MaxEmailLength characters.
    static bool IsValidEmail(const std::string& email);

    // A root of a x² + b x + c in single precision: the larger one with `pos`, the smaller one
    // without (for a > 0); 0 when there is no real root. With a = 0 the equation is linear and its
    // one root, -c / b, is returned for either sign (0 when b is 0 too).
    static float QuadraticFormSolver(float a, float b, float c, bool pos);

    // The text before the first "-", or the whole text when there is none.
    static std::string GetStringUntilFirstShortLine(const std::string& str);

    // The number the name ends with, before an optional extension ("map_12.json" gives 12);
    // 0 when there is none or it does not fit an int.
    static int GetLastNumbers(const std::string& fileName);

    // The largest GetLastNumbers among the names of the files in `path`; 0 for an empty or
    // missing folder.
    static int GetMaxEndedNumberFromFiles(const std::filesystem::path& path);

    // Position of the n-th "_" (n counts from 1). Throws std::runtime_error
    // "There is no <n> underscore in <str>" when the text has fewer.
    static int GetUnderScoreIndex(const std::string& str, int n);
    // The text after the n-th "_"; throws like GetUnderScoreIndex.
    static std::string GetStringAfterUnderScore(int n, const std::string& str);

    // Number of bits up to the mask's highest set bit (1 gives 1, 8 gives 4); 0 for an empty
    // or negative mask.
    static int GetLayerIndex(int mask);

    // One of the enum's values, chosen uniformly with one Random::Range(0, count) draw.
    template <EnumWithValueCount E>
    static E RandomEnumValue() {
        return static_cast<E>(Engine::Random::Range(0, static_cast<int>(EnumValueCount(E{}))));
    }
};

}  // namespace TulverminkRemaster::Utilities
