#pragma once

namespace Engine {

struct TweenRecord;

// Engine-internal: reads and writes the value a tween drives. The pool checks the target before
// every call; getters and setters may throw, and the pool turns that into a logged kill.
class TweenWriter {
public:
    // Takes the start value from the target (and lays out a shake's path).
    static void CaptureStart(TweenRecord& r);
    // Writes the value at eased progress `u` of leg `leg` (legs only matter to incremental loops).
    static void Apply(TweenRecord& r, double leg, float u);
};

}  // namespace Engine
