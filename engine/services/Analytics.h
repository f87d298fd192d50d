#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The game-analytics service, headless: design events are kept in the order sent instead of
// leaving the device. A switch makes every send throw, so callers can show that they swallow an
// analytics failure. Everything is cleared by Application::ResetForTests.
class Analytics {
public:
    struct DesignEvent {
        std::string name;
        std::optional<double> value;
        bool operator==(const DesignEvent&) const = default;
    };

    Analytics() = delete;

    // Throws std::runtime_error while sends fail; nothing is kept then.
    static void SendDesignEvent(std::string_view eventName);
    static void SendDesignEvent(std::string_view eventName, double value);

    static const std::vector<DesignEvent>& DesignEvents();
    // While set, every send throws instead of recording.
    static void SetSendsFail(bool fail);
    static bool SendsFail();
    static void Clear();
};

}  // namespace Engine
