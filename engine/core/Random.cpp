/*
 * Supplies random numbers from one shared PCG32 generator, so a given seed repeats the same
 * sequence. Scripted values, while there are some, are handed out first and leave the generator
 * untouched. Integer ranges have their own script queue, while float ranges and Value draw from a
 * common one.
 */
#include "engine/core/Random.h"

namespace Engine {

void RandomGenerator::Seed(std::uint64_t seed) {
    _state = 0;
    // The increment must be odd for the state to pass through all 2^64 values; seed 5 gives 11.
    _inc = (seed << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a left shift by 32,
    // which is undefined for 32-bit values, into a shift by 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int min, int max) {
    // An empty or reversed range returns min without advancing the sequence.
    if (max <= min) return min;
    // Widened first because max - min can overflow an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Scales the draw to 0 up to span - 1, so max is excluded. For Range(10, 13) the span is 3,
    // and a draw of 2^31 gives pick 1 and result 11.
    auto pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32u;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float RandomGenerator::Value() {
    // 24 bits fill a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

namespace {
RandomGenerator g_generator;
std::deque<int> g_scriptedInts;
std::deque<float> g_scriptedFloats;
}  // namespace

void Random::InitState(std::uint64_t seed) { g_generator.Seed(seed); }
RandomGenerator& Random::Generator() { return g_generator; }

int Random::Range(int min, int max) {
    if (!g_scriptedInts.empty()) {
        // A scripted value is returned as it is, without being held to min and max.
        int v = g_scriptedInts.front();
        g_scriptedInts.pop_front();
        return v;
    }
    return g_generator.Range(min, max);
}

float Random::Range(float min, float max) {
    if (!g_scriptedFloats.empty()) {
        float v = g_scriptedFloats.front();
        g_scriptedFloats.pop_front();
        return v;
    }
    return g_generator.Range(min, max);
}

float Random::Value() {
    if (!g_scriptedFloats.empty()) {
        float v = g_scriptedFloats.front();
        g_scriptedFloats.pop_front();
        return v;
    }
    return g_generator.Value();
}

void Random::ScriptInts(std::initializer_list<int> values) { g_scriptedInts.insert(g_scriptedInts.end(), values); }
void Random::ScriptFloats(std::initializer_list<float> values) {
    g_scriptedFloats.insert(g_scriptedFloats.end(), values);
}
void Random::ClearScript() {
    g_scriptedInts.clear();
    g_scriptedFloats.clear();
}

}  // namespace Engine
