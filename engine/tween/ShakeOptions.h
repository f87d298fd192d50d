#pragma once

namespace Engine {

// How a shake moves around its start value.
struct ShakeOptions {
    // Roughly how many shakes per second; a value <= 0 counts as 1.
    float vibrato = 10.0f;
    // How far, in degrees, each shake's direction may turn away from the shake's main axis (0..180).
    float randomness = 90.0f;
    // When off, the z axis is left alone (neither read into the offset nor written).
    bool shakeZ = true;
    // Shrinks the offsets to 0 over the duration.
    bool fadeOut = true;
    // Every shake picks an independent point in the strength box instead of swinging back and forth.
    bool fullyRandom = false;
};

}  // namespace Engine
