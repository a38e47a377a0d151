/*
 * Builds triangle meshes for boxes, flat quads, turned profiles and extruded outlines, and merges
 * one mesh into another. Positions, normals and texture coordinates are parallel arrays, and
 * triangles index them in threes. Each piece notes the vertex count before it adds its own
 * vertices and offsets its indices by that base. Corners are repeated where faces meet, because a
 * vertex carries a single normal. Bounds are stored, not computed on demand, so code that changes
 * vertices has to call RecalculateBounds afterwards.
 */
#include "runtime/world/Mesh.h"

#include <algorithm>
#include <cmath>

namespace rt {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = {};
        return;
    }
    // Starting from the first vertex and not from zero keeps the origin out of the bounds of a
    // mesh that lies far from it.
    boundsMin = boundsMax = vertices[0];
    for (const Vector3& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y), std::min(boundsMin.z, v.z)};
        boundsMax = {std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y), std::max(boundsMax.z, v.z)};
    }
}

void Mesh::Append(const Mesh& o, const Matrix4x4& m) {
    // The base must be read before the loop adds vertices. The source has to be a different mesh,
    // since appending a mesh to itself would keep growing the list the loop runs over.
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < o.vertices.size(); ++i) {
        vertices.push_back(m.MultiplyPoint(o.vertices[i]));
        // A source with too few normals or texture coordinates is padded with up and zero, so the
        // source's vertices add one entry to each array.
        normals.push_back(V3::Normalized(m.MultiplyVector(i < o.normals.size() ? o.normals[i] : Vector3{0, 1, 0})));
        uv.push_back(i < o.uv.size() ? o.uv[i] : Vector2{});
    }
    // A mirroring matrix turns the winding over; keep it counter-clockwise from outside.
    const Vector3 cx = m.GetColumn3(0), cy = m.GetColumn3(1), cz = m.GetColumn3(2);
    // The triple product is the determinant of the 3x3 part: scale (-1, 1, 1) gives -1, so the
    // triangle 0 1 2 is stored as 0 2 1.
    const bool mirrored = V3::Dot(V3::Cross(cx, cy), cz) < 0;
    for (size_t t = 0; t + 2 < o.triangles.size(); t += 3) {
        triangles.push_back(base + o.triangles[t]);
        triangles.push_back(base + o.triangles[t + (mirrored ? 2 : 1)]);
        triangles.push_back(base + o.triangles[t + (mirrored ? 1 : 2)]);
    }
    RecalculateBounds();
}

namespace {
// Each quad gets four vertices of its own, which keeps its shading flat, and is split along the
// diagonal a-c. The corner order also fixes the texture, with a at (0, 0) and c at (1, 1); the
// normal is taken as given and not computed.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // a b c d counter-clockwise seen from the side the normal points to
    const int base = static_cast<int>(m.vertices.size());
    for (Vector3 p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

// s is the full size and c the centre: size 2 around 1 spans 0 to 2. Six separate quads make 24
// vertices and 12 triangles.
std::shared_ptr<Mesh> Mesh::Box(Vector3 s, Vector3 c) {
    auto m = std::make_shared<Mesh>();
    const float x0 = c.x - s.x / 2, x1 = c.x + s.x / 2, y0 = c.y - s.y / 2, y1 = c.y + s.y / 2, z0 = c.z - s.z / 2,
                z1 = c.z + s.z / 2;
    // Left-handed: counter-clockwise seen from outside means clockwise in a right-handed drawing.
    AddQuad(*m, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0});    // top
    AddQuad(*m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});   // bottom
    AddQuad(*m, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1});   // front
    AddQuad(*m, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {0, 0, 1});    // back
    AddQuad(*m, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0});   // left
    AddQuad(*m, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});    // right
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::QuadUp() {
    auto m = std::make_shared<Mesh>();
    AddQuad(*m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    m->RecalculateBounds();
    return m;
}

// Turns the profile, with x as radius and y as height, around the y axis. Each profile segment has
// its own vertices and one slope, so bends in the profile stay sharp while the normals follow the
// circle around.
std::shared_ptr<Mesh> Mesh::Lathe(const std::vector<Vector2>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(3, segments);
    const float step = 2 * 3.14159265358979f / static_cast<float>(segments);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 p = profile[i], q = profile[i + 1];
        // The profile's outward normal in the (radius, height) plane.
        const float dr = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dr * dr + dy * dy);
        // Repeated profile points have no direction, and their normal would divide by zero.
        if (len <= 0) continue;
        // A segment rising at constant radius has dr = 0 and dy > 0, giving (1, 0), away from the
        // axis; listing the profile from top to bottom turns the normals inward.
        const float nr = dy / len, ny = -dr / len;
        const int base = static_cast<int>(m->vertices.size());
        // One column more than segments repeats the start of the circle, so u can end at 1 there
        // and not run back to 0 across the last strip.
        for (int s = 0; s <= segments; ++s) {
            const float a = step * static_cast<float>(s), cs = std::cos(a), sn = std::sin(a);
            m->vertices.push_back({p.x * cs, p.y, p.x * sn});
            m->vertices.push_back({q.x * cs, q.y, q.x * sn});
            const Vector3 n = V3::Normalized({nr * cs, ny, nr * sn});
            m->normals.push_back(n);
            m->normals.push_back(n);
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            m->uv.push_back({u, 0});
            m->uv.push_back({u, 1});
        }
        for (int s = 0; s < segments; ++s) {
            const int a0 = base + 2 * s, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
            // Counter-clockwise from outside in a left-handed frame.
            m->triangles.insert(m->triangles.end(), {a0, b0, b1, a0, b1, a1});
        }
    }
    m->RecalculateBounds();
    return m;
}

namespace Triangulate {
namespace {
// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise. Inside
// relies on this sign and counts points on an edge as inside.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}
}  // namespace

// Cuts off ears, corners whose triangle contains no other point, until three points remain. It
// returns indices into pts, three per triangle, counter-clockwise whichever way the input runs; a
// simple pentagon gives 3 triangles, or 9 indices.
std::vector<int> Polygon(const std::vector<Vector2>& pts) {
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    float area = 0;
    for (int i = 0; i < n; ++i) area += Cross2({0, 0}, pts[i], pts[(i + 1) % n]);
    std::vector<int> idx(n);
    // A clockwise unit square sums to -2, so idx becomes 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise order
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10 * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // A straight corner gives 0 and is passed over as well, since its triangle would have
            // no area.
            if (Cross2(pts[a], pts[b], pts[c]) <= 0) continue;  // reflex corner
            bool ear = true;
            for (int k : idx)
                if (k != a && k != b && k != c && Inside(pts[k], pts[a], pts[b], pts[c])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            // Erasing makes m and the neighbour positions stale, so the scan has to leave here and
            // start over on the shorter list.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was found
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}
}  // namespace Triangulate

// The outline's x becomes z and its y stays y, while depth runs along x, centred on 0. Fewer than
// three points return an empty mesh.
std::shared_ptr<Mesh> Mesh::ExtrudeSide(const std::vector<Vector2>& outline, float depth) {
    auto m = std::make_shared<Mesh>();
    const int n = static_cast<int>(outline.size());
    if (n < 3) return m;
    std::vector<Vector2> pts = outline;
    float area = 0;
    for (int i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    // Both the cap order and the wall normals below assume this direction. Triangulation comes
    // after the reversal, so that its indices refer to pts and not to the outline passed in.
    if (area < 0) std::reverse(pts.begin(), pts.end());  // counter-clockwise in (z, y)
    const float h = depth / 2;
    const std::vector<int> tris = Triangulate::Polygon(pts);
    // Two caps: +x and -x. Seen from +x, (z, y) counter-clockwise shows clockwise in a left-handed
    // frame, so the +x cap takes the triangles reversed.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? h : -h;
        const int base = static_cast<int>(m->vertices.size());
        for (const Vector2& p : pts) {
            m->vertices.push_back({x, p.y, p.x});
            m->normals.push_back({side == 0 ? 1.0f : -1.0f, 0, 0});
            m->uv.push_back({p.x, p.y});
        }
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            if (side == 0) m->triangles.insert(m->triangles.end(), {base + tris[t], base + tris[t + 2], base + tris[t + 1]});
            else m->triangles.insert(m->triangles.end(), {base + tris[t], base + tris[t + 1], base + tris[t + 2]});
        }
    }
    // The walls, one flat quad per outline edge.
    for (int i = 0; i < n; ++i) {
        const Vector2 p = pts[i], q = pts[(i + 1) % n];
        const float dz = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dz * dz + dy * dy);
        if (len <= 0) continue;
        // A bottom edge from (0, 0) to (1, 0) has dz = 1 and dy = 0, which gives (0, -1, 0),
        // pointing down and away from the interior.
        const Vector3 normal{0, -dz / len, dy / len};  // outward for a counter-clockwise outline
        AddQuad(*m, {-h, p.y, p.x}, {-h, q.y, q.x}, {h, q.y, q.x}, {h, p.y, p.x}, normal);
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace rt
