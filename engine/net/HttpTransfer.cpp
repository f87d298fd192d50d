#include "engine/net/HttpTransfer.h"

#include "engine/net/HttpClient.h"

namespace Engine {

namespace {

// The path of an address without scheme and host, for log lines; the policy already refused
// any query or user-info, so nothing secret is in it.
std::string PathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const std::size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? std::string("/") : url.substr(path);
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request)
    : _request(std::move(request)),
      _token(_request.token),
      _methodName(_request.method == HttpMethod::Post ? "POST" : "GET"),
      _logPath(PathOf(_request.url)) {}

void HttpTransfer::Cancel() { HttpClient::Cancel(*this); }

std::string_view HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Completed: return "Completed";
        case HttpOutcome::NoStatus: return "NoStatus";
        case HttpOutcome::TimedOut: return "TimedOut";
        case HttpOutcome::Cut: return "Cut";
        case HttpOutcome::TooLarge: return "TooLarge";
        case HttpOutcome::Cancelled: return "Cancelled";
        case HttpOutcome::Refused: return "Refused";
    }
    return "Unknown";
}

}  // namespace Engine
