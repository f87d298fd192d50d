#pragma once

namespace TulverminkRemaster::Gameplay {

// The game-speed ramp as GlobalData authors it, read the same way by the run's multiplier and by
// the speed the coin arcs are laid out for: the multiplier goes linearly from its minimum to its
// maximum over the transition duration of run time. A duration of 0 or less (or not a number) is
// no ramp: the multiplier stays at its minimum, and so does the speed the arcs expect.
class GameSpeedRamp {
public:
    GameSpeedRamp(float min, float max, float duration) : _min(min), _max(max), _duration(duration) {}
    // The ramp of the current GlobalData.
    static GameSpeedRamp Current();

    float Min() const { return _min; }
    float Max() const { return _max; }
    float Duration() const { return _duration; }
    bool Ramps() const { return _duration > 0; }

    // The multiplier after `runTime` seconds of the ramp.
    float MultiplierAt(float runTime) const;
    // The forward speed of a runner of base speed `moveSpeed` that started the ramp at z = 0 and
    // has reached z: uniformly accelerating while the ramp lasts, then at the maximum.
    float SpeedAtDistance(float moveSpeed, float z) const;

private:
    float _min;
    float _max;
    float _duration;
};

}  // namespace TulverminkRemaster::Gameplay
