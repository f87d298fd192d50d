#pragma once
#include "General/ComponentPointer.h"
#include "InGameLevelGeneration/EnvironmentItem.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// On a collider object of a scenery template, pointing at the item; nothing reads it during a run.
class EnvironmentItemPointer : public General::ComponentPointer<EnvironmentItem> {};

}  // namespace TulverminkRemaster::InGameLevelGeneration
