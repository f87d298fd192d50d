/*
 * Turns a set cancellation flag into an exception; a default token never throws.
 */
#include "engine/task/CancellationToken.h"

#include "engine/task/OperationCanceledException.h"

namespace Engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

}  // namespace Engine
