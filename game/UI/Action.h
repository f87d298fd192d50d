#pragma once
#include "engine/core/InlineFunction.h"

namespace TulverminkRemaster::UI {

// A parameterless callback that may be empty; the UI code runs an empty one as a no-op. Panels
// wrap one Action in another as a transition passes from manager to panel to animation; kept
// inline or in recycled blocks, a warm panel change does not allocate.
using Action = Engine::InlineFunction<void()>;

}  // namespace TulverminkRemaster::UI
