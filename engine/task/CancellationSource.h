#pragma once
#include <memory>

#include "engine/task/CancellationToken.h"

namespace Engine {

// Owns a cancellation flag and hands out tokens that read it. Cancel is one-way and idempotent;
// cancelling after the awaited work has finished does nothing.
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    bool IsCancellationRequested() const { return _state && _state->canceled; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Engine
