#pragma once
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

// This frame's touches and keys. The snapshot is built in the Input phase of every frame from the
// current source, so every reader in a frame sees the same values. Application::ResetForTests
// clears it and detaches the source.
class Input {
public:
    static int touchCount();
    // Touch `index` of this frame, the oldest first. Out of range: an error is logged and a
    // Canceled touch with fingerId -1 is returned.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Held this frame.
    static bool GetKey(KeyCode key);
    // Went down this frame.
    static bool GetKeyDown(KeyCode key);
    // Went up this frame.
    static bool GetKeyUp(KeyCode key);
    // The mouse wheel's turn this frame in notches (positive away from the player), 0 when it did
    // not turn, and the pointer's position in screen pixels at its last turn.
    static float mouseScrollDelta();
    static Vector2 mouseScrollPosition();

    // The source is not owned; null means no input. The state built so far is kept.
    static void SetSource(IInputSource* source);
    static IInputSource* source();
};

}  // namespace Engine
