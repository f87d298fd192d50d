#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// The game-analytics service, as a local recorder: events are kept in memory in the order sent
// and written to analytics.jsonl under the recorder folder (LocalRecorder); nothing leaves the
// device. An event sent before Initialize is recorded with "started": false. Everything in memory
// is cleared by Application::ResetForTests.
class Analytics {
public:
    struct DesignEvent {
        std::string name;
        std::optional<double> value;
        bool operator==(const DesignEvent&) const = default;
    };

    enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    Analytics() = delete;

    // Writes the "start" line.
    static void Initialize();
    static bool IsInitialized();

    // Throws std::runtime_error while sends fail; nothing is kept then.
    static void SendDesignEvent(std::string_view eventName);
    static void SendDesignEvent(std::string_view eventName, double value);
    // An ad's life event: what happened (loaded, shown, rewarded, ...), the ad type, the network
    // and the placement.
    static void SendAdEvent(std::string_view action, std::string_view adType, std::string_view network,
                            std::string_view placement);
    // The standard sign-up and login events, with the screen they came from and one custom value.
    static void LogSignUp(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                          std::string_view parameterValue);
    static void LogLogin(std::string_view screenName, std::string_view screenClass, std::string_view parameterName,
                         std::string_view parameterValue);

    // Asks for tracking consent; the listener is answered in a later frame with the scripted
    // status (NotDetermined unless a test sets another), unless its owner died first.
    static void RequestTrackingAuthorization(const Object& owner,
                                             std::function<void(TrackingAuthorizationStatus)> listener);
    static void SetTrackingAuthorizationAnswer(TrackingAuthorizationStatus status);

    static const std::vector<DesignEvent>& DesignEvents();
    // Every kind of line recorded, in order ("start", "design", "ad", "signup", "login", "app").
    static const std::vector<std::string>& RecordedKinds();
    // While set, every send throws instead of recording.
    static void SetSendsFail(bool fail);
    static bool SendsFail();
    // The next call of this service throws, once.
    static void SetNextCallThrows();
    static void Clear();
};

}  // namespace Engine
