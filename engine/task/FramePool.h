#pragma once
// The recycled blocks live in core now, where callbacks use them too.
#include "engine/core/FramePool.h"
