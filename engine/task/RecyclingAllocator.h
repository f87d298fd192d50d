#pragma once
// The recycling allocator lives in core now, beside the blocks it hands out.
#include "engine/core/RecyclingAllocator.h"
