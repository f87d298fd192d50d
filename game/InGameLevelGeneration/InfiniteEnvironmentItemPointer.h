#pragma once
#include "General/ComponentPointer.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// On a collider object of a repeating scenery or road template, pointing at the tile; nothing reads
// it during a run.
class InfiniteEnvironmentItemPointer : public General::ComponentPointer<InfiniteEnvironmentItem> {};

}  // namespace TulverminkRemaster::InGameLevelGeneration
