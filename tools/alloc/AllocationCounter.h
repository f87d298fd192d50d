#pragma once
#include <cstdint>

// Counts every call of the global operator new in the program that links the counter, so the
// simulation, a benchmark or a test can check that warm frames allocate nothing. Read it before
// and after the frames in question and compare.
namespace Tools {
std::uint64_t AllocationCount();
}

// The tests' older name for the same counter.
namespace TestSupport {
using Tools::AllocationCount;
}
