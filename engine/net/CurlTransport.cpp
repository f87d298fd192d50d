/*
 * Runs HTTP transfers on a background thread and hands their results back through queues. Start
 * and Cancel append to lists under the mutex and wake the thread; Run swaps those lists out, drops
 * what was cancelled, turns the rest into curl handles and drives them. A transfer that ends goes
 * through EndEasy into the finished list, which TakeFinished empties. The running list is touched
 * without the lock, so only code called from Run may use it. Shutdown joins the thread before it
 * frees the multi handle, and a later Start begins afresh.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace Engine {

struct CurlTransport::Easy {
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpTransfer> transfer;
    std::string body;      // the request body, freed with the handle
    std::string response;  // the reply, when no sink takes it
    std::int64_t cap = HttpTransferOptions::DefaultBodyCap;
    bool tooLarge = false;
    bool sinkRefused = false;
    bool sawLength = false;
    // Set when the handle is created, so the elapsed time leaves out the wait in the incoming
    // list.
    std::chrono::steady_clock::time_point started;
};

namespace {

// Returning anything but n makes curl abort the transfer, which is how an oversized reply or a
// refusing sink stops it. The cap is tested before the chunk is stored: with a cap of 100 and 90
// bytes received, a chunk of 20 is dropped whole and the count stays 90.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* easy = static_cast<CurlTransport::Easy*>(user);
    const size_t n = size * count;
    HttpTransfer& t = *easy->transfer;
    // Asked once, at the first chunk, when the headers have been read; curl reports -1 for an
    // unknown length, which is not passed on.
    if (!easy->sawLength) {
        easy->sawLength = true;
        curl_off_t length = -1;
        if (curl_easy_getinfo(easy->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            t.SetBytesExpected(length);
    }
    if (t.BytesReceived() + static_cast<std::int64_t>(n) > easy->cap) {
        easy->tooLarge = true;
        return 0;
    }
    if (const auto& sink = t.Request().sink) {
        if (!sink->Write(data, n)) {
            easy->sinkRefused = true;
            return 0;
        }
    } else {
        easy->response.append(data, n);
    }
    t.AddBytesReceived(static_cast<std::int64_t>(n));
    return n;
}

// Reads nothing of the headers; only here so that curl keeps them out of the body.
size_t OnHeader(char*, size_t size, size_t count, void*) { return size * count; }

// An HTTP error status still counts as Completed, since the server did answer. The size test comes
// before the status test because an abort from OnBody arrives as a plain write error, and with
// status 200 it would otherwise read as Cut. A connection lost after the status line gives Cut;
// one that never got a status gives NoStatus.
HttpOutcome OutcomeOf(CURLcode code, long status, bool tooLarge) {
    if (code == CURLE_OK || code == CURLE_HTTP_RETURNED_ERROR) return HttpOutcome::Completed;
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpOutcome::TooLarge;
    if (code == CURLE_OPERATION_TIMEDOUT) return HttpOutcome::TimedOut;
    return status > 0 ? HttpOutcome::Cut : HttpOutcome::NoStatus;
}

}  // namespace

CurlTransport::CurlTransport(std::string caFile) : _caFile(std::move(caFile)) {}

CurlTransport::~CurlTransport() { Shutdown(); }

void CurlTransport::Start(std::shared_ptr<HttpTransfer> transfer) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) {
        _stop = false;
        // Created before the thread, which reads it once at the top of Run.
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }
    _incoming.push_back(std::move(transfer));
    // A wakeup sent while the thread is not polling makes its next poll return at once, so the new
    // entry does not wait out the poll time.
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Posts no result for the transfer; the caller marks it cancelled itself. One that has already
// finished may still come out of TakeFinished.
void CurlTransport::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) return;
    _cancels.push_back(transfer);
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void CurlTransport::TakeFinished(std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>>& out) {
    std::unique_lock lock(_mutex);
    if (_finished.empty()) return;
    for (auto& f : _finished) out.push_back(std::move(f));
    _finished.clear();
}

void CurlTransport::WaitForResults(std::chrono::milliseconds wait) {
    std::unique_lock lock(_mutex);
    // The predicate returns at once when results are already queued and ignores spurious wakeups;
    // the results stay queued for TakeFinished.
    _resultsReady.wait_for(lock, wait, [this] { return !_finished.empty(); });
}

void CurlTransport::Shutdown() {
    {
        std::unique_lock lock(_mutex);
        if (!_thread.joinable()) return;
        _stop = true;
        curl_multi_wakeup(static_cast<CURLM*>(_multi));
    }
    // Joined without the lock, since Run needs the mutex to see the stop flag. By the time it
    // returns it has removed every easy handle, as the multi cleanup requires.
    _thread.join();
    std::unique_lock lock(_mutex);
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
    _multi = nullptr;
    _incoming.clear();
    _cancels.clear();
    _finished.clear();
}

void CurlTransport::AddEasy(std::shared_ptr<HttpTransfer> transfer) {
    auto* easy = new Easy;
    easy->transfer = std::move(transfer);
    HttpRequest& request = easy->transfer->Request();
    easy->cap = request.options.maxBodyBytes;
    // Moved out of the request because curl keeps only a pointer to the POST data; it must stay
    // unchanged until the handle is cleaned up.
    easy->body = std::move(request.body);
    CURL* h = curl_easy_init();
    easy->handle = h;
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    // Lets Run get back from a finished curl handle to this object.
    curl_easy_setopt(h, CURLOPT_PRIVATE, easy);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, request.options.allowFileScheme ? "http,https,file" : "http,https");
    // A redirect comes back as its 3xx status, so a request goes only to the address it was
    // started with.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, _caFile.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Nothing is taken from the environment, and a proxy would swallow loopback traffic.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    // A request is never sent twice: curl resends on a reused connection that dies before any
    // byte, which would double an append or a sign-up.
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    // Refuses a reply whose announced length is over the cap; OnBody catches those that announce
    // none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(easy->cap));
    if (request.options.failOnError) curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    if (request.options.stallLimitInsteadOfTimeout) {
        // No limit on the total time: a long download may go on as long as it does not stay below
        // 1 byte per second for 30 seconds.
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 30L);
    } else {
        const long ms = 1000L * request.timeoutSeconds.value_or(30);
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, easy);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    // curl's own Accept and Expect go; the only header the game adds is the JSON content type.
    easy->headers = curl_slist_append(easy->headers, "Accept:");
    easy->headers = curl_slist_append(easy->headers, "Expect:");
    if (request.method == HttpMethod::Post) {
        easy->headers = curl_slist_append(easy->headers, "Content-Type: application/json");
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size keeps curl from measuring the body with strlen, so a zero byte does
        // not cut it short.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(easy->body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, easy->body.c_str());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy->headers);
    easy->started = std::chrono::steady_clock::now();
    _running.push_back(easy);
    curl_multi_add_handle(static_cast<CURLM*>(_multi), h);
}

// The handle leaves the multi first and is cleaned up before the header list and body it points to
// are freed. The pointer is invalid afterwards.
void CurlTransport::RemoveEasy(Easy* easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), easy->handle);
    curl_easy_cleanup(easy->handle);
    curl_slist_free_all(easy->headers);
    _running.erase(std::remove(_running.begin(), _running.end(), easy), _running.end());
    delete easy;
}

void CurlTransport::EndEasy(Easy* easy, int codeValue) {
    const auto code = static_cast<CURLcode>(codeValue);
    long status = 0;
    curl_easy_getinfo(easy->handle, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result;
    result.status = status;
    result.outcome = OutcomeOf(code, status, easy->tooLarge);
    // A partial body from a failed transfer is not handed on; with a sink the text stays empty.
    if (result.outcome == HttpOutcome::Completed) result.text = std::move(easy->response);
    result.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                             easy->started)
                           .count();
    // Called on the network thread before the result is queued, so whoever takes the result finds
    // the sink already finished.
    if (const auto& sink = easy->transfer->Request().sink) sink->Finish(result);
    // Keeps the transfer alive past RemoveEasy, which deletes the object holding the other
    // reference.
    std::shared_ptr<HttpTransfer> transfer = easy->transfer;
    RemoveEasy(easy);
    std::unique_lock lock(_mutex);
    _finished.emplace_back(std::move(transfer), std::move(result));
    _resultsReady.notify_all();
}

void CurlTransport::Run() {
    CURLM* multi = static_cast<CURLM*>(_multi);
    std::vector<std::shared_ptr<HttpTransfer>> incoming;
    std::vector<std::shared_ptr<HttpTransfer>> cancels;
    for (;;) {
        bool stop;
        {
            std::unique_lock lock(_mutex);
            // The local lists are empty here, so the swap empties the shared ones and keeps the
            // lock short.
            incoming.swap(_incoming);
            cancels.swap(_cancels);
            stop = _stop;
        }
        // Handled before the new transfers are added, so one started and cancelled between two
        // rounds never reaches curl.
        for (auto& t : cancels) {
            const auto it = std::find_if(_running.begin(), _running.end(),
                                         [&](Easy* e) { return e->transfer == t; });
            if (it != _running.end()) RemoveEasy(*it);
            // A transfer cancelled before the thread took it is simply never started.
            incoming.erase(std::remove(incoming.begin(), incoming.end(), t), incoming.end());
        }
        cancels.clear();
        // Transfers still running or waiting at a stop are dropped without a result or a call to
        // their sink's Finish.
        if (stop) {
            while (!_running.empty()) RemoveEasy(_running.back());
            return;
        }
        for (auto& t : incoming) AddEasy(std::move(t));
        incoming.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Easy* easy = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &easy);
            // Copied out first, because removing the handle in EndEasy invalidates the message.
            const CURLcode code = msg->data.result;
            if (easy) EndEasy(easy, code);
        }
        // Sleeps until there is socket activity, a curl timer is due or a wakeup comes, at most
        // one second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Engine
