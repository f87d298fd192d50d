#pragma once
#include <functional>

namespace TulverminkRemaster::InGameLevelGeneration {

// The yield point of the time-sliced element steps: `if (ShouldWaitForNextFrame(getter)) co_await
// Engine::NextFrame();`. The getter is asked at every yield point; an empty one never hurries.
inline bool ShouldWaitForNextFrame(const std::function<bool()>& forceFinishGetter) {
    return !(forceFinishGetter && forceFinishGetter());
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
