#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/CancellationToken.h"

namespace Engine {

enum class HttpMethod : std::uint8_t { Get, Post };

// How a request ended. Only Completed carries a whole reply; Cut keeps the status that arrived.
enum class HttpOutcome : std::uint8_t {
    Completed,  // a whole response, any status (redirects are not followed, so a 3xx is a status)
    NoStatus,   // refused connection, name resolution, TLS failure, or closed before a status
    TimedOut,
    Cut,        // broke after the status
    TooLarge,   // the body passed its cap
    Cancelled,
    Refused,    // the address failed the policy; no socket was opened
};

std::string_view HttpOutcomeName(HttpOutcome outcome);

// A finished request, as a value: never a throw.
struct HttpResult {
    HttpOutcome outcome = HttpOutcome::NoStatus;
    long status = 0;  // 0 when no status arrived
    std::string text;  // the body as received (also for a 400 or 500); empty when streamed to a sink
    std::int64_t elapsedMs = 0;
};

// Receives a transfer's body on the network thread, as the bytes arrive, and then its end.
// Used by downloads that write a file and hash it on the way rather than hold it in memory.
class IHttpBodySink {
public:
    virtual ~IHttpBodySink() = default;
    // False stops the transfer (it ends as Cut, or NoStatus before any status).
    virtual bool Write(const char* data, std::size_t size) = 0;
    // Runs once on the network thread before the result is posted; it may change the result
    // (for example to a failure when a final check does not hold).
    virtual void Finish(HttpResult& result) = 0;
};

struct HttpTransferOptions {
    static constexpr std::int64_t DefaultBodyCap = 1 << 20;

    // `file://` addresses are allowed (absolute paths only); for local content folders.
    bool allowFileScheme = false;
    // The body is refused past this many bytes (declared length or bytes received).
    std::int64_t maxBodyBytes = DefaultBodyCap;
    // A status of 400 or more ends the transfer at once, without its body.
    bool failOnError = false;
    // A connect time-out of 10 s and a stall limit (under 1 byte/s over 30 s) in place of a
    // whole-transfer time-out, so that a large download is never cut while it still moves.
    bool stallLimitInsteadOfTimeout = false;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;  // POST only: UTF-8 JSON
    std::optional<int> timeoutSeconds;  // whole seconds; none gets the client's upper bound
    CancellationToken token;
    HttpTransferOptions options;
    std::shared_ptr<IHttpBodySink> sink;  // none: the body is kept in the result's text
};

}  // namespace Engine
