/*
 * Implements rotations, affine matrices and ray tests as functions that return new values and
 * share no state. Euler composes three AngleAxis turns, and TRS uses Rotate to find the columns of
 * a matrix, which can then move points, turn directions or be inverted. In products the right
 * operand acts first. Degenerate input gets a fixed answer where it is checked for, such as a zero
 * matrix for a singular inverse or -1 for a ray parallel to a plane.
 */
#include "runtime/world/Math3D.h"

#include <algorithm>
#include <limits>

namespace rt {
namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = V3::Normalized(axis);
    // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707). A
    // zero axis leaves the vector part zero, and Rotate then returns its input unchanged.
    const float h = degrees * DEG / 2, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = V3::Normalized(forward);
    Vector3 r = V3::Cross(up, f);
    // When up is parallel to forward the cross product vanishes, so world z stands in for up:
    // forward (0, 1, 0) then gives r = (-1, 0, 0). The next line covers what is still zero, such
    // as a zero forward.
    if (V3::Length(r) < 1e-6f) r = V3::Cross({0, 0, 1}, f);
    if (V3::Length(r) < 1e-6f) r = {1, 0, 0};
    r = V3::Normalized(r);
    const Vector3 u = V3::Cross(f, r);
    // Columns r, u, f form the rotation matrix; convert it.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // The branches pick a component that is large enough to divide by, which keeps s away from
    // zero. A half turn about y has the diagonal -1, 1, -1 and trace -1, so the m11 branch runs
    // with s = 4 and yields (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, and without the absolute value such a pair would measure 360
    // degrees instead of 0. The min below stops rounding from pushing acos past 1 into NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, d)) / DEG;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    const Vector3 q{x, y, z};
    // Two cross products replace the full product of q, v and the conjugate of q; the shortcut
    // holds only for a unit quaternion.
    const Vector3 t = V3::Cross(q, v) * 2;
    return v + t * w + V3::Cross(q, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // The columns are the turned and scaled axes, so scale acts first, then rotation, then
    // translation. The last row keeps its default of 0 0 0 1.
    const Vector3 cx = r.Rotate({1, 0, 0}) * s.x, cy = r.Rotate({0, 1, 0}) * s.y, cz = r.Rotate({0, 0, 1}) * s.z;
    const Vector3 cols[3] = {cx, cy, cz};
    for (int c = 0; c < 3; ++c) {
        out.m[0][c] = cols[c].x;
        out.m[1][c] = cols[c].y;
        out.m[2][c] = cols[c].z;
    }
    out.m[0][3] = t.x;
    out.m[1][3] = t.y;
    out.m[2][3] = t.z;
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[i][k] * o.m[k][j];
            out.m[i][j] = v;
        }
    return out;
}

// The last row is not read and there is no divide by w, so this suits affine matrices and not
// projections.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                h = m[2][1], i = m[2][2];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Matrix4x4 out;
    // The determinant shrinks with the cube of a uniform scale: 0.001 gives 1e-9 and still
    // inverts. Below the limit all sixteen entries become zero, the last row included.
    if (std::fabs(det) < 1e-20f) {
        for (auto& row : out.m)
            for (float& v : row) v = 0;
        return out;
    }
    const float inv = 1 / det;
    out.m[0][0] = A * inv;
    out.m[0][1] = -(b * i - c * h) * inv;
    out.m[0][2] = (b * f - c * e) * inv;
    out.m[1][0] = B * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[1][2] = -(a * f - c * d) * inv;
    out.m[2][0] = C * inv;
    out.m[2][1] = -(a * h - b * g) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t{m[0][3], m[1][3], m[2][3]};
    // Undoing p' = Mp + t needs the translation -inverse(M)t, and MultiplyVector reads only the
    // 3x3 part finished above. A scale of 2 with a shift of 6 gives 0.5 and -3.
    const Vector3 it = out.MultiplyVector(t);
    out.m[0][3] = -it.x;
    out.m[1][3] = -it.y;
    out.m[2][3] = -it.z;
    return out;
}

namespace Geometry3D {

float RayBox(Vector3 o, Vector3 d, Vector3 lo, Vector3 hi) {
    // The range tMin..tMax is where the ray lies between the box's planes on the axes handled so
    // far. From x = -5 along +x, a box spanning -1..1 gives 4..6 and the answer 4.
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
                his[3] = {hi.x, hi.y, hi.z};
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of planes is between them everywhere or nowhere, so it is
        // settled here without dividing by almost zero.
        if (std::fabs(ds[k]) < 1e-12f) {
            if (os[k] < los[k] || os[k] > his[k]) return -1;
            continue;
        }
        float t0 = (los[k] - os[k]) / ds[k], t1 = (his[k] - os[k]) / ds[k];
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return -1;
    }
    if (tMax < 0) return -1;
    return tMin >= 0 ? tMin : 0;  // a ray starting inside hits at once
}

float RayPlane(const Ray& ray, Vector3 point, Vector3 normal) {
    const float denom = V3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-9f) return -1;
    // The sign of the normal cancels out, so the plane is hit from either side; a plane behind the
    // origin gives a negative t and counts as a miss.
    const float t = V3::Dot(point - ray.origin, normal) / denom;
    return t >= 0 ? t : -1;
}

}  // namespace Geometry3D
}  // namespace rt
