#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Clips everything under its object to the object's rect: what lies outside is neither drawn
// (the window cuts it by scissor; whatever lies wholly outside is left out of the draw list) nor
// hit by the pointer. Masks nest: a child of two masks shows only where both overlap.
class RectMask final : public Component {};

}  // namespace Engine
