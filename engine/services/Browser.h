#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The system browser, opened only on addresses the game vouched for: each must first pass
// IsOpenableAddress and be allowed by the settings that name it. Anything else logs a warning and
// opens nothing. Headless the opened addresses are recorded; the window build hands them to its
// backend (SDL), whose failure is a warning. Cleared by Application::ResetForTests (the backend
// stays).
class Browser {
public:
    // Opens the address; false when it failed.
    using Backend = std::function<bool(const std::string&)>;

    static constexpr std::size_t MaxAddressBytes = 2048;

    Browser() = delete;

    // https://, a non-empty host, no spaces or control characters, at most MaxAddressBytes.
    static bool IsOpenableAddress(std::string_view url);

    // Allows one more address; false (and nothing allowed) when it is not openable.
    static bool Allow(std::string_view url);
    static void ClearAllowed();

    // True when the address was handed on to be opened.
    static bool OpenUrl(std::string_view url);
    static const std::vector<std::string>& OpenedUrls();

    static void SetBackend(Backend backend);
    static void Clear();
};

}  // namespace Engine
