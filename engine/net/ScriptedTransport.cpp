/*
 * Plays queued answers back to HTTP transfers, with the frame counter as its clock. Scripts wait
 * in a queue and started transfers in an open list; the two are paired only when finished
 * transfers are collected, so a script may be added before or after the request it answers. Each
 * collection advances a streamed body by at most one chunk or checks whether a plain reply is due.
 * Ended transfers leave the open list with their result.
 */
#include "engine/net/ScriptedTransport.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

void ScriptedTransport::AddReply(std::string url, Reply reply) {
    Script s;
    s.url = std::move(url);
    s.reply = std::move(reply);
    _scripts.push_back(std::move(s));
}

void ScriptedTransport::AddStream(std::string url, std::string body, std::size_t bytesPerFrame, StreamEnd end) {
    Script s;
    s.url = std::move(url);
    s.stream = true;
    s.body = std::move(body);
    // At least one byte a frame, since a stream fed zero bytes would never reach its end.
    s.bytesPerFrame = std::max<std::size_t>(1, bytesPerFrame);
    s.end = end;
    _scripts.push_back(std::move(s));
}

// An exact address wins over an empty one even when the empty one was queued earlier. The script
// is removed, so two requests to one address need two scripts.
std::optional<ScriptedTransport::Script> ScriptedTransport::TakeScript(const std::string& url) {
    auto it = std::find_if(_scripts.begin(), _scripts.end(), [&](const Script& s) { return s.url == url; });
    if (it == _scripts.end())
        it = std::find_if(_scripts.begin(), _scripts.end(), [](const Script& s) { return s.url.empty(); });
    if (it == _scripts.end()) return std::nullopt;
    Script s = std::move(*it);
    _scripts.erase(it);
    return s;
}

void ScriptedTransport::Start(std::shared_ptr<HttpTransfer> transfer) {
    const HttpRequest& r = transfer->Request();
    _requests.push_back(Recorded{r.method, r.url, r.body, r.method == HttpMethod::Post ? "application/json" : "",
                                 r.timeoutSeconds, r.options});
    Open open;
    open.transfer = std::move(transfer);
    open.startFrame = Time::frameCount();
    // Counts the start frame as already fed, so the first chunk comes one frame later at the
    // earliest.
    open.lastFedFrame = open.startFrame;
    _open.push_back(std::move(open));
}

// The sink's Finish does not run for a transfer removed here.
void ScriptedTransport::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
    _open.erase(std::remove_if(_open.begin(), _open.end(), [&](const Open& o) { return o.transfer == transfer; }),
                _open.end());
}

bool ScriptedTransport::Feed(Open& open, HttpResult& result) {
    const Script& s = *open.script;
    HttpTransfer& t = *open.transfer;
    const HttpRequest& request = t.Request();
    if (s.end == StreamEnd::NotFound) {
        result.outcome = HttpOutcome::Completed;
        result.status = 404;
        return true;
    }
    t.SetBytesExpected(static_cast<std::int64_t>(s.body.size()));
    // A short body stops at half, rounded down: 5 bytes end after 2, while the declared length
    // stays 5.
    const std::size_t limit = s.end == StreamEnd::ShortBody ? s.body.size() / 2 : s.body.size();
    if (static_cast<std::int64_t>(s.body.size()) > request.options.maxBodyBytes) {
        result.outcome = HttpOutcome::TooLarge;
        result.status = 200;
        return true;
    }
    // The last chunk is only what remains: 10 bytes at 4 a frame arrive as 4, 4 and 2.
    const std::size_t n = std::min(s.bytesPerFrame, limit - open.fed);
    std::string chunk = s.body.substr(open.fed, n);
    if (s.end == StreamEnd::WrongBytes)
        for (char& c : chunk) c = static_cast<char>(~static_cast<unsigned char>(c));
    if (n > 0) {
        if (request.sink) {
            if (!request.sink->Write(chunk.data(), chunk.size())) {
                result.outcome = HttpOutcome::Cut;
                result.status = 200;
                return true;
            }
        } else {
            open.text += chunk;
        }
        // Counted only once the sink has accepted the chunk.
        t.AddBytesReceived(static_cast<std::int64_t>(n));
        open.fed += n;
    }
    // An empty body has a limit of 0 and so ends on its first feed.
    if (open.fed < limit) return false;
    result.status = 200;
    result.outcome = s.end == StreamEnd::ShortBody ? HttpOutcome::Cut : HttpOutcome::Completed;
    if (result.outcome == HttpOutcome::Completed) result.text = std::move(open.text);
    return true;
}

void ScriptedTransport::TakeFinished(std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>>& out) {
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < _open.size();) {
        Open& open = _open[i];
        // Retried on each call while nothing matches, which keeps the request held. The delay
        // still counts from the start frame, so a reply added late can be due at once.
        if (!open.script) open.script = TakeScript(open.transfer->Request().url);
        bool ended = false;
        HttpResult result;
        if (open.script && open.script->stream) {
            // A second call within the same frame must not feed another chunk.
            if (frame > open.lastFedFrame) {
                open.lastFedFrame = frame;
                ended = Feed(open, result);
            }
        } else if (open.script && frame >= open.startFrame + open.script->reply.afterFrames) {
            const Reply& reply = open.script->reply;
            result.outcome = reply.outcome;
            result.status = reply.status;
            if (reply.outcome == HttpOutcome::Completed) {
                if (static_cast<std::int64_t>(reply.text.size()) > open.transfer->Request().options.maxBodyBytes) {
                    result.outcome = HttpOutcome::TooLarge;
                } else if (const auto& sink = open.transfer->Request().sink) {
                    sink->Write(reply.text.data(), reply.text.size());
                } else {
                    result.text = reply.text;
                }
            }
            ended = true;
        }
        if (!ended) {
            ++i;
            continue;
        }
        // Runs before the result is moved out, because the sink may still change it.
        if (const auto& sink = open.transfer->Request().sink) sink->Finish(result);
        out.emplace_back(std::move(open.transfer), std::move(result));
        // The next entry slides into this index, so it is not advanced.
        _open.erase(_open.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Engine
