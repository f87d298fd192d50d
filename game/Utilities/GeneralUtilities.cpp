/*
 * Stateless helpers for text, file names, a quadratic and bit masks. Input without a usable answer
 * mostly yields 0 or false, but the underscore lookups throw. The folder scan relies on the
 * file-name parser, and the cut after an underscore relies on the index search.
 */
#include "Utilities/GeneralUtilities.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <regex>
#include <stdexcept>
#include <system_error>

namespace TulverminkRemaster::Utilities {

bool GeneralUtilities::IsValidEmail(const std::string& email) {
    // libstdc++'s matcher recurses once per character: a long text (a paste) would overflow the
    // stack. No address is longer than 254 characters anyway.
    if (email.size() > MaxEmailLength) return false;
    // Built once: compiling a regex costs far more than matching with it.
    static const std::regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)", std::regex::ECMAScript);
    return std::regex_match(email, pattern);
}

float GeneralUtilities::QuadraticFormSolver(float a, float b, float c, bool pos) {
    if (a == 0.0f) return b != 0.0f ? -c / b : 0.0f;
    const float d = b * b - 4.0f * a * c;
    if (d < 0.0f) return 0.0f;
    const float root = std::sqrt(d);
    // With a < 0 the division swaps the roots: a = -1, b = 0, c = 1 and `pos` give 2 / -2 = -1,
    // the smaller one.
    return pos ? (root - b) / (2.0f * a) : (-root - b) / (2.0f * a);
}

std::string GeneralUtilities::GetStringUntilFirstShortLine(const std::string& str) {
    // With no dash, find returns npos and substr takes everything.
    return str.substr(0, str.find('-'));
}

int GeneralUtilities::GetLastNumbers(const std::string& fileName) {
    // The lookahead leaves the extension out of the match. "v1.2" gives 1, because ".2" counts as
    // an extension.
    static const std::regex pattern(R"(\d+(?=(\.\w+)?$))", std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_search(fileName, match, pattern)) return 0;
    const std::string digits = match.str();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // An overflow such as "3000000000" is reported by from_chars and becomes 0.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

int GeneralUtilities::GetMaxEndedNumberFromFiles(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) return 0;
    int best = 0;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // A failed step ends the scan but keeps the maximum found so far.
        if (error) break;
        if (!it->is_regular_file(error)) continue;
        best = std::max(best, GetLastNumbers(it->path().filename().string()));
    }
    return best;
}

int GeneralUtilities::GetUnderScoreIndex(const std::string& str, int n) {
    int seen = 0;
    // Zero or a negative n skips the search and throws below.
    if (n > 0)
        for (std::size_t i = 0; i < str.size(); ++i)
            if (str[i] == '_' && ++seen == n) return static_cast<int>(i);
    throw std::runtime_error("There is no " + std::to_string(n) + " underscore in " + str);
}

std::string GeneralUtilities::GetStringAfterUnderScore(int n, const std::string& str) {
    return str.substr(static_cast<std::size_t>(GetUnderScoreIndex(str, n)) + 1);
}

int GeneralUtilities::GetLayerIndex(int mask) {
    if (mask <= 0) return 0;
    // Bits below the highest do not matter: 12 (binary 1100) gives 4.
    return std::bit_width(static_cast<unsigned>(mask));
}

}  // namespace TulverminkRemaster::Utilities
