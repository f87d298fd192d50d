#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/net/HttpTypes.h"

namespace Engine {

class HttpClient;

// One request in flight, shared by the frame (which reads its state and result) and the
// transport (which runs it). The request itself belongs to the transport once started; the frame
// only reads the byte counters until the client marks the transfer done in a task phase.
class HttpTransfer {
public:
    explicit HttpTransfer(HttpRequest request);

    // Frame thread.
    bool IsDone() const { return _done; }
    const HttpResult& Result() const { return _result; }
    // Ends an open transfer as Cancelled at once; a finished one is left as it is.
    void Cancel();

    // Counters the transport updates as bytes arrive; readable from any thread.
    std::int64_t BytesReceived() const { return _bytesReceived.load(std::memory_order_relaxed); }
    // The declared length, or -1 while unknown.
    std::int64_t BytesExpected() const { return _bytesExpected.load(std::memory_order_relaxed); }

    // For transports.
    HttpRequest& Request() { return _request; }
    const std::string& Method() const { return _methodName; }
    const std::string& LogPath() const { return _logPath; }
    void AddBytesReceived(std::int64_t n) { _bytesReceived.fetch_add(n, std::memory_order_relaxed); }
    void SetBytesExpected(std::int64_t n) { _bytesExpected.store(n, std::memory_order_relaxed); }

private:
    friend class HttpClient;
    HttpRequest _request;
    CancellationToken _token;  // the frame's copy; the transport never reads it
    std::string _methodName;
    std::string _logPath;  // the address's path, for the log line
    HttpResult _result;
    bool _done = false;
    std::atomic<std::int64_t> _bytesReceived{0};
    std::atomic<std::int64_t> _bytesExpected{-1};
};

}  // namespace Engine
