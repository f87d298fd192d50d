#pragma once
#include <chrono>
#include <memory>
#include <vector>

#include "engine/net/HttpTransfer.h"

namespace Engine {

// Runs transfers for the client. Every call comes from the frame thread.
class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Takes a transfer whose address has passed the policy.
    virtual void Start(std::shared_ptr<HttpTransfer> transfer) = 0;
    // Stops a transfer the client has already marked Cancelled; a late result for it is dropped.
    virtual void Cancel(const std::shared_ptr<HttpTransfer>& transfer) = 0;
    // Appends every transfer that has ended since the last call, with its result filled in.
    virtual void TakeFinished(std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>>& out) = 0;
    // Blocks up to `wait` for a result (tools and test steppers only; the game never waits).
    virtual void WaitForResults(std::chrono::milliseconds wait) = 0;
    // Drops every transfer and stops any thread; the next Start begins again.
    virtual void Shutdown() = 0;
};

}  // namespace Engine
