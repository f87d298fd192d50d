#pragma once
// AssetPaths lives in engine/io now; this header keeps includes written before the move building.
#include "engine/io/AssetPaths.h"
