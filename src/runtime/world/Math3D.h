// 3D arithmetic of the world layer: vectors, rotations, 4x4 matrices and rays. Left-handed with y
// up: a camera looks along its +z, +x is to its right. Angles are degrees where a caller gives them.
#pragma once

#include <cmath>

#include "runtime/ui/Geometry.h"

namespace rt {

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }

namespace V3 {
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
inline Vector3 Normalized(Vector3 a) {
    const float l = Length(a);
    return l > 0 ? a * (1 / l) : Vector3{};
}
inline float Distance(Vector3 a, Vector3 b) { return Length(a - b); }
}  // namespace V3

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Turns about z, then x, then y (the order a yaw-pitch-roll rig applies them).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    // Looks along `forward` with `up` as near to up as it can be.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    Quaternion operator*(const Quaternion& o) const;  // o first, then this
    Vector3 Rotate(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

// Column vectors: p' = M p; m[row][col].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    Matrix4x4 operator*(const Matrix4x4& o) const;  // o first, then this
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The inverse of an affine matrix (the last row 0 0 0 1); zero for a singular one.
    Matrix4x4 InverseAffine() const;
    Vector3 GetColumn3(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace Geometry3D {
// Distance along the ray to an axis-aligned box in the ray's space, or a negative value for none.
float RayBox(Vector3 origin, Vector3 direction, Vector3 boxMin, Vector3 boxMax);
// Distance along the ray to the plane through `point` with normal `normal`, or negative for none.
float RayPlane(const Ray& ray, Vector3 point, Vector3 normal);
}  // namespace Geometry3D

}  // namespace rt
