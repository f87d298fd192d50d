#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/IHttpTransport.h"

namespace Engine {

// The real transport: one network thread owns curl's multi handle and every easy handle and
// sleeps in curl_multi_poll; the frame thread only hands transfers and cancels in and takes
// results out, under one mutex, and wakes it with curl_multi_wakeup. The thread starts with the
// first transfer and stops at Shutdown.
class CurlTransport final : public IHttpTransport {
public:
    // `caFile` non-empty: an extra CA bundle to trust (tests with their own CA only).
    explicit CurlTransport(std::string caFile = {});
    ~CurlTransport() override;

    void Start(std::shared_ptr<HttpTransfer> transfer) override;
    void Cancel(const std::shared_ptr<HttpTransfer>& transfer) override;
    void TakeFinished(std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>>& out) override;
    void WaitForResults(std::chrono::milliseconds wait) override;
    void Shutdown() override;

    struct Easy;  // one transfer on the network thread

private:
    void Run();
    void AddEasy(std::shared_ptr<HttpTransfer> transfer);
    void EndEasy(Easy* easy, int code);
    void RemoveEasy(Easy* easy);

    const std::string _caFile;
    std::mutex _mutex;
    std::condition_variable _resultsReady;
    std::thread _thread;
    void* _multi = nullptr;  // CURLM*, owned by the network thread while it runs
    bool _stop = false;
    std::vector<std::shared_ptr<HttpTransfer>> _incoming;
    std::vector<std::shared_ptr<HttpTransfer>> _cancels;
    std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>> _finished;
    // Network thread only.
    std::vector<Easy*> _running;
};

}  // namespace Engine
