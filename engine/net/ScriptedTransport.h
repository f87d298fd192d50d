#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/IHttpTransport.h"

namespace Engine {

// A transport for frame-exact tests: records every request as it starts and answers from a
// script, counted in frames. A request with no answer for it stays open (a held request) until
// one is added. Everything runs on the frame thread, sinks included.
class ScriptedTransport final : public IHttpTransport {
public:
    struct Recorded {
        HttpMethod method = HttpMethod::Get;
        std::string url;
        std::string body;
        std::string contentType;  // "application/json" for a POST, empty for a GET
        std::optional<int> timeoutSeconds;
        HttpTransferOptions options;
    };
    struct Reply {
        int afterFrames = 1;  // delivered in the task phase this many frames after the start
        HttpOutcome outcome = HttpOutcome::Completed;
        long status = 200;
        std::string text;
    };
    // How a streamed body ends.
    enum class StreamEnd { Success, NotFound, ShortBody, WrongBytes };

    // The next request to `url` (empty: to any address with no answer of its own) takes the
    // first queued reply.
    void AddReply(std::string url, Reply reply);
    // The next request to `url` gets `body` at `bytesPerFrame` bytes a frame (into its sink, or
    // its text), then its end: success (200), a 404 before any byte, half the body then a cut
    // (the declared length is the whole), or every byte flipped and a 200.
    void AddStream(std::string url, std::string body, std::size_t bytesPerFrame, StreamEnd end = StreamEnd::Success);

    const std::vector<Recorded>& Requests() const { return _requests; }
    std::size_t OpenCount() const { return _open.size(); }

    void Start(std::shared_ptr<HttpTransfer> transfer) override;
    void Cancel(const std::shared_ptr<HttpTransfer>& transfer) override;
    void TakeFinished(std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>>& out) override;
    void WaitForResults(std::chrono::milliseconds) override {}
    void Shutdown() override { _open.clear(); }

private:
    struct Script {
        std::string url;
        bool stream = false;
        Reply reply;
        std::string body;
        std::size_t bytesPerFrame = 0;
        StreamEnd end = StreamEnd::Success;
    };
    struct Open {
        std::shared_ptr<HttpTransfer> transfer;
        std::int64_t startFrame = 0;
        std::optional<Script> script;
        std::size_t fed = 0;
        std::int64_t lastFedFrame = 0;
        std::string text;
    };
    std::optional<Script> TakeScript(const std::string& url);
    // Advances a stream by one frame; true when it has ended, with `result` set.
    bool Feed(Open& open, HttpResult& result);

    std::vector<Recorded> _requests;
    std::deque<Script> _scripts;
    std::vector<Open> _open;
};

}  // namespace Engine
