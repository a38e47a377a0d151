// Triangle meshes made in code: vertices with normals and texture coordinates, and the builders
// the 3D views use (box, flat quad, surface of revolution, extruded outline).
#pragma once

#include <memory>
#include <vector>

#include "runtime/world/Math3D.h"

namespace rt {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // Three vertex indices per triangle, counter-clockwise seen from outside.
    std::vector<int> triangles;
    Vector3 boundsMin, boundsMax;

    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    void RecalculateBounds();
    // Adds another mesh moved by a matrix (normals turned with it).
    void Append(const Mesh& other, const Matrix4x4& m = Matrix4x4::Identity());

    // A box of that size about its centre; texture coordinates span each face.
    static std::shared_ptr<Mesh> Box(Vector3 size, Vector3 center = {});
    // A horizontal unit square facing up at y = 0, from -0.5 to 0.5 in x and z.
    static std::shared_ptr<Mesh> QuadUp();
    // Turns a profile of (radius, height) points, bottom to top, about the y axis. Each profile
    // segment keeps its own normals, so edges between segments stay crisp.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments);
    // A simple polygon of (z, y) points (either winding) extruded along x from -depth/2 to depth/2.
    static std::shared_ptr<Mesh> ExtrudeSide(const std::vector<Vector2>& outline, float depth);
};

namespace Triangulate {
// Ear clipping of a simple polygon; indices into it, counter-clockwise in its own plane.
std::vector<int> Polygon(const std::vector<Vector2>& points);
}

}  // namespace rt
