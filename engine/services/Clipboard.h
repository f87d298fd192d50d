#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The system clipboard. Headless it keeps the last text in memory; the window build hands every
// text to its backend (SDL) as well. Cleared by Application::ResetForTests (the backend stays).
class Clipboard {
public:
    using Backend = std::function<void(const std::string&)>;

    Clipboard() = delete;

    static void SetText(std::string_view text);
    // The last text set; empty before the first.
    static const std::string& Text();
    static int SetCount();

    // Installed by the window; an empty one keeps the text in memory only.
    static void SetBackend(Backend backend);
    static void Clear();
};

}  // namespace Engine
