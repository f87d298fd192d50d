#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace MathTestSupport {

inline testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    if (Engine::Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (q and -q included), within a tolerance in degrees.
inline testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                             float toleranceDeg = 0.01f) {
    // The angle of conj(actual) * expected, in double and through atan2: acos of a dot product
    // near 1 turns rounding noise into hundredths of a degree.
    const double ax = actual.x, ay = actual.y, az = actual.z, aw = actual.w;
    const double bx = expected.x, by = expected.y, bz = expected.z, bw = expected.w;
    const double rw = aw * bw + ax * bx + ay * by + az * bz;
    const double rx = aw * bx - ax * bw - ay * bz + az * by;
    const double ry = aw * by - ay * bw - az * bx + ax * bz;
    const double rz = aw * bz - az * bw - ax * by + ay * bx;
    const double angle = 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) * 180.0 / 3.14159265358979323846;
    if (angle <= toleranceDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

}  // namespace MathTestSupport
