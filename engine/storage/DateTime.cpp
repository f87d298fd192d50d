/*
 * UtcNow wraps the engine clock's ticks unchanged, so both epochs must agree.
 */
#include "engine/storage/DateTime.h"

#include "engine/core/Time.h"

namespace Engine {

static_assert(DateTime::UnixEpochTicks == Time::UnixEpochTicks);

DateTime DateTime::UtcNow() { return FromTicks(Time::UtcNowTicks()); }

}  // namespace Engine
