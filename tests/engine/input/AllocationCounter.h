#pragma once
#include <cstdint>

// Counts the calls of the global operator new in this test binary, so a test can check that a warm
// frame allocates nothing.
namespace InputTestSupport {
std::uint64_t AllocationCount();
}
