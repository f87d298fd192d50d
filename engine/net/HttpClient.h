#pragma once
#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/net/HttpTransfer.h"
#include "engine/net/IHttpTransport.h"
#include "engine/task/Task.h"

namespace Engine {

// The game's HTTP client. Requests go to a transport (curl on a network thread of its own by
// default), and results come back in the Tasks phase of a frame, so no frame waits on a name
// look-up, a TLS handshake or a socket. Everything here is called from the frame thread.
class HttpClient {
public:
    // A request without a time-out still ends after this long.
    static constexpr int DefaultTimeoutSeconds = 30;

    // Sends the request and resumes the awaiter in the task phase after its result arrived.
    // Never throws for a network failure; every end is an HttpResult. A cancelled token gives
    // Cancelled in the first task phase after the cancel, and dropping the awaiting frame
    // cancels the transfer.
    static Task<HttpResult> Send(HttpRequest request);

    // Starts a transfer nobody awaits (downloads that poll their progress). The request is in
    // the transport's hands when this returns. A refused address is done at once.
    static std::shared_ptr<HttpTransfer> Start(HttpRequest request);

    // Moves finished results to their transfers; once per frame, at the start of the task phase.
    static void Pump();

    // Transfers started and not yet done.
    static std::size_t OpenCount();
    // Blocks up to `wait` for a result while transfers are open (tools and test steppers).
    static void WaitForResults(std::chrono::milliseconds wait);

    // Replaces the transport (tests: a scripted one). Open transfers end as Cancelled first.
    static void SetTransport(std::unique_ptr<IHttpTransport> transport);
    // Back to the curl transport. `caFile` non-empty: trust that CA file as well (tests only).
    static void UseCurlTransport(const std::string& caFile = {});
    static IHttpTransport& Transport();

    // Cancels every open transfer and stops the network thread; the next request starts it
    // again. Runs at exit and at every test reset.
    static void Shutdown();

    // Ends a transfer as Cancelled (HttpTransfer::Cancel).
    static void Cancel(HttpTransfer& transfer);

private:
    static void PumpThisFrame();
    static void Finish(HttpTransfer& transfer, HttpResult result);
    static void EnsureInstalled();
    static void ResetForTests();
};

}  // namespace Engine
