#pragma once
#include <array>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

// A 4x4 matrix stored column by column, the layout GL uniforms take, acting on column vectors:
// p' = M * p. Element (row, column) is m[column * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * rotation * scale: a transform's local matrix.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // GL clip space from a right-handed eye space looking down -z; vertical field of view in
    // degrees.
    static Matrix4x4 Perspective(float fieldOfViewDeg, float aspect, float nearPlane, float farPlane);

    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine part only
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 GetColumnVector(int column) const { return {(*this)(0, column), (*this)(1, column), (*this)(2, column)}; }
    // Determinant of the upper 3x3: negative for a mirroring transform.
    float Determinant3x3() const;
    // Inverse transpose of the upper 3x3 in column order, for normals; identity for a singular
    // matrix (a zero scale draws nothing anyway).
    std::array<float, 9> NormalMatrix() const;

    bool operator==(const Matrix4x4&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace Engine
