/*
 * Sets a shared flag that tokens poll; a moved-from source cancels nothing.
 */
#include "engine/task/CancellationSource.h"

namespace Engine {

CancellationSource::CancellationSource() : _state(std::make_shared<Detail::CancellationState>()) {}

void CancellationSource::Cancel() {
    if (_state) _state->canceled = true;
}

}  // namespace Engine
