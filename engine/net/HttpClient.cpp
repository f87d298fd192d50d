#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/AddressPolicy.h"
#include "engine/net/CurlTransport.h"
#include "engine/task/Waits.h"

namespace Engine {

namespace {

// curl's global state is set up before main, so before any thread of ours (the store's writer,
// the network thread, a test server's workers) exists, and torn down after the last transfer.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
CurlGlobal g_curlGlobal;

// Declared after g_curlGlobal, so destroyed (and its thread joined) before the global cleanup.
std::unique_ptr<IHttpTransport> g_transport;
std::vector<std::shared_ptr<HttpTransfer>> g_open;
std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>> g_finished;
std::unordered_set<std::string> g_warnedAddresses;
std::int64_t g_lastPumpFrame = -1;
bool g_installed = false;

void LogFinished(const HttpTransfer& transfer, const HttpResult& result) {
    // Method, path, outcome, status and time only: never a body, which may hold a token or a
    // password.
    std::string line = "HTTP ";
    line += transfer.Method();
    line += ' ';
    line += transfer.LogPath();
    line += ": ";
    line += HttpOutcomeName(result.outcome);
    line += ' ';
    line += std::to_string(result.status);
    line += ", ";
    line += std::to_string(result.elapsedMs);
    line += " ms";
    Debug::Log(line);
}

}  // namespace

void HttpClient::EnsureInstalled() {
    if (g_installed) return;
    g_installed = true;
    g_open.reserve(64);
    g_finished.reserve(64);
    Application::AddPhaseHook(FramePhase::Tasks, &HttpClient::PumpThisFrame);
    Application::AddResetHook(ResetStage::Network, &HttpClient::ResetForTests);
}

IHttpTransport& HttpClient::Transport() {
    if (!g_transport) g_transport = std::make_unique<CurlTransport>();
    return *g_transport;
}

std::shared_ptr<HttpTransfer> HttpClient::Start(HttpRequest request) {
    EnsureInstalled();
    auto transfer = std::make_shared<HttpTransfer>(std::move(request));
    if (!IsAllowedAddress(transfer->_request.url, transfer->_request.options.allowFileScheme)) {
        // One warning per address; the address itself is not written, since a refused one may
        // carry credentials.
        if (g_warnedAddresses.insert(transfer->_request.url).second)
            Debug::LogWarning(
                "HTTP request refused: the address must be https (plain http only to 127.0.0.1), without "
                "user name, query or fragment");
        transfer->_result.outcome = HttpOutcome::Refused;
        transfer->_done = true;
        return transfer;
    }
    if (transfer->_token.IsCancellationRequested()) {
        transfer->_result.outcome = HttpOutcome::Cancelled;
        transfer->_done = true;
        return transfer;
    }
    if (g_open.size() == g_open.capacity()) g_open.reserve(g_open.capacity() * 2);
    g_open.push_back(transfer);
    Transport().Start(transfer);
    return transfer;
}

Task<HttpResult> HttpClient::Send(HttpRequest request) {
    std::shared_ptr<HttpTransfer> transfer = Start(std::move(request));
    HttpTransfer* t = transfer.get();
    // A frame dropped with its owner before the result takes its transfer with it.
    struct CancelOnDrop {
        HttpTransfer* transfer;
        ~CancelOnDrop() {
            if (!transfer->IsDone()) HttpClient::Cancel(*transfer);
        }
    } guard{t};
    co_await WaitUntil([t] {
        PumpThisFrame();
        return t->IsDone();
    });
    co_return t->Result();
}

void HttpClient::PumpThisFrame() {
    if (Application::InFrame() && g_lastPumpFrame == Time::frameCount()) return;
    Pump();
}

void HttpClient::Pump() {
    // Outside a frame (a tool between frames) every call pumps.
    g_lastPumpFrame = Application::InFrame() ? Time::frameCount() : -1;
    if (g_open.empty()) return;
    for (std::size_t i = 0; i < g_open.size(); ++i) {
        HttpTransfer& t = *g_open[i];
        if (!t._done && t._token.IsCancellationRequested()) Cancel(t);
    }
    Transport().TakeFinished(g_finished);
    for (auto& [transfer, result] : g_finished)
        if (!transfer->_done) Finish(*transfer, std::move(result));  // a late result for a cancelled one is dropped
    g_finished.clear();
    g_open.erase(std::remove_if(g_open.begin(), g_open.end(), [](const auto& t) { return t->_done; }), g_open.end());
}

void HttpClient::Finish(HttpTransfer& transfer, HttpResult result) {
    LogFinished(transfer, result);
    transfer._result = std::move(result);
    transfer._done = true;
}

void HttpClient::Cancel(HttpTransfer& transfer) {
    if (transfer._done) return;
    const auto it = std::find_if(g_open.begin(), g_open.end(), [&](const auto& t) { return t.get() == &transfer; });
    HttpResult result;
    result.outcome = HttpOutcome::Cancelled;
    Finish(transfer, std::move(result));
    if (it != g_open.end() && g_transport) g_transport->Cancel(*it);
}

std::size_t HttpClient::OpenCount() {
    std::size_t n = 0;
    for (const auto& t : g_open)
        if (!t->_done) ++n;
    return n;
}

void HttpClient::WaitForResults(std::chrono::milliseconds wait) {
    if (OpenCount() == 0) return;
    Transport().WaitForResults(wait);
}

void HttpClient::SetTransport(std::unique_ptr<IHttpTransport> transport) {
    Shutdown();
    g_transport = std::move(transport);
}

void HttpClient::UseCurlTransport(const std::string& caFile) {
    SetTransport(std::make_unique<CurlTransport>(caFile));
}

void HttpClient::Shutdown() {
    // Copied first: finishing a transfer may not touch the list while it is walked.
    std::vector<std::shared_ptr<HttpTransfer>> open;
    open.swap(g_open);
    for (auto& t : open)
        if (!t->_done) {
            HttpResult result;
            result.outcome = HttpOutcome::Cancelled;
            Finish(*t, std::move(result));
        }
    if (g_transport) g_transport->Shutdown();
    g_open.reserve(64);
}

void HttpClient::ResetForTests() {
    Shutdown();
    g_transport.reset();
    g_warnedAddresses.clear();
    g_lastPumpFrame = -1;
}

}  // namespace Engine
