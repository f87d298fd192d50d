#pragma once
#include <functional>

namespace TulverminkRemaster::UI {

// A parameterless callback that may be empty; the UI code runs an empty one as a no-op.
using Action = std::function<void()>;

}  // namespace TulverminkRemaster::UI
