#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace Engine {

// A small seedable generator (PCG32). The mapping to ranges is our own code rather than the
// standard distributions, so that one seed replays the same draws on every compiler.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // One draw in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // One draw in [min, max], both ends included.
    float Range(float min, float max);
    // One draw in [0, 1], both ends included.
    float Value();

private:
    std::uint64_t _state = 0;
    std::uint64_t _inc = 0;
};

// The process-wide random source every game system draws from.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static RandomGenerator& Generator();

    // Test hooks: the next integer or float draws return these values in order (as they are,
    // not mapped into the requested range) before the generator is used again.
    static void ScriptInts(std::initializer_list<int> values);
    static void ScriptFloats(std::initializer_list<float> values);
    static void ClearScript();
};

}  // namespace Engine
