#pragma once
#include <cstdint>

// Counts every call of the global operator new in this process.
namespace Bench {
std::uint64_t AllocationCount();
}
