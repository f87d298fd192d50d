#pragma once
#include <memory>

namespace Engine {

namespace Detail {
struct CancellationState {
    bool canceled = false;
};
}  // namespace Detail

// Read side of a CancellationSource. A default token can never be cancelled. Waits that take a
// token end with OperationCanceledException in the first task phase after the cancel.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state && _state->canceled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    // For loops that do their own work between waits.
    void ThrowIfCancellationRequested() const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const Detail::CancellationState> state) : _state(std::move(state)) {}

    std::shared_ptr<const Detail::CancellationState> _state;
};

}  // namespace Engine
