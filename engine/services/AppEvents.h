#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// The social SDK's app events, as a local recorder: written to app-events.jsonl under the
// recorder folder (LocalRecorder); nothing leaves the device and nothing is shown. Its callbacks
// are held with their owner and dropped once it has died. Cleared by Application::ResetForTests.
class AppEvents {
public:
    using Parameters = std::map<std::string, std::string, std::less<>>;

    AppEvents() = delete;

    static bool IsInitialized();
    // Completes in the next frame: onInit(success) (success unless a test sets otherwise), and the
    // "init" line. onHide(shown) is kept for the SDK's own overlay, which a test can raise.
    static void Init(const Object& owner, std::function<void(bool)> onInit, std::function<void(bool)> onHide);
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<double> value = std::nullopt,
                            const Parameters& parameters = {});

    // Every kind of line recorded, in order ("init", "activate", "event").
    static const std::vector<std::string>& RecordedKinds();
    static int InitCount();

    // Test hooks.
    static void SetInitSucceeds(bool succeeds);
    static void SetNextCallThrows();
    // Calls the hide callback as the SDK's overlay would, if its owner lives.
    static void SimulateHide(bool shown);
    static void Clear();
};

}  // namespace Engine
