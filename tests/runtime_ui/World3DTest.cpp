// The runtime's 3D layer without a display: rotations and matrices, transforms through parents,
// the camera's projection and its ray, the ray cast over box colliders, the mesh builders, and
// the drawing pass (back faces dropped, far before near, translucent items blended).
#include <gtest/gtest.h>

#include <cmath>

#include "RuntimeFixture.h"
#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/world/World.h"

namespace {

using namespace rt;

// Checks the 3D layer by its numbers, from rotations up through matrices, parent chains, camera
// projection, ray casts and mesh builders to the finished draw list. The fixture fixes the screen
// size, and its helpers build boxes and cameras as scene objects. The ray cast and the renderer
// are not handed those objects but find them in the scene, so creating, switching off or
// destroying one changes the next result. Vectors are compared here component by component within
// a tolerance.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class World3D : public test::RuntimeFixture {
protected:
    // The size is set after Reset so that it is the one in effect. Camera pixel results rest on
    // this shared size, and the drawing test passes the same 800 by 600 to BuildDrawList.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Screen::Reset();
        Screen::SetSize(800, 600);
    }
    // The mesh stays a unit cube and the size goes into the transform's scale, so a size of 4
    // reaches 2 to each side of the position. Each box has its own material, so recolouring one
    // leaves the others alone.
    SceneObject* Box(const char* name, Vector3 at, Vector3 size = {1, 1, 1}, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        TransformOf(o)->SetLocalPosition(at);
        TransformOf(o)->SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box({1, 1, 1});
        r->sharedMaterial = std::make_shared<Material>();
        o->AddComponent<BoxCollider>();
        return o;
    }
    Camera* MakeCamera(Vector3 at, Vector3 lookAt) {
        SceneObject* o = SceneObject::Create("Camera");
        TransformOf(o)->SetLocalPosition(at);
        TransformOf(o)->SetLocalRotation(Quaternion::LookRotation(lookAt - at));
        return o->AddComponent<Camera>();
    }
};

TEST_F(World3D, RotationsTurnAxesTheWayTheFrameSays) {
    const struct {
        const char* name;
        Quaternion q;
        Vector3 in, out;
    } cases[] = {
        {"yaw 90 turns forward to the right", Quaternion::Euler(0, 90, 0), {0, 0, 1}, {1, 0, 0}},
        {"pitch 90 turns forward down", Quaternion::Euler(90, 0, 0), {0, 0, 1}, {0, -1, 0}},
        {"pitch 90 turns up to forward", Quaternion::AngleAxis(90, {1, 0, 0}), {0, 1, 0}, {0, 0, 1}},
        {"half a turn about up", Quaternion::AngleAxis(180, {0, 1, 0}), {1, 2, 3}, {-1, 2, -3}},
        {"look to the left", Quaternion::LookRotation({-1, 0, 0}), {0, 0, 1}, {-1, 0, 0}},
        {"straight down, where up is no guide", Quaternion::LookRotation({0, -1, 0}), {0, 0, 1}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.q.Rotate(c.in), c.out);
    }
    // Looking along a direction keeps its up as near to up as it can.
    const Quaternion look = Quaternion::LookRotation({1, -1, 1});
    // This view dips about 35 degrees, so the rotated up keeps a y of about cos 35 = 0.82. An
    // upside-down result would be negative.
    EXPECT_GT(look.Rotate({0, 1, 0}).y, 0.5f);
    EXPECT_NEAR(V3::Dot(look.Rotate({1, 0, 0}), {0, 1, 0}), 0, 1e-5) << "no roll";
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(30, {0, 1, 0}), {}), 30, 1e-3);
}

TEST_F(World3D, MatricesInvertAndTransformsComposeThroughTheirParents) {
    // With unequal scale factors a plain transpose would not do as the inverse, so the product
    // below shows that scale and translation are undone along with the rotation.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
    const Matrix4x4 id = m.InverseAffine() * m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(id.m[i][j], i == j ? 1 : 0, 1e-5) << i << j;
    // A parent turned and moved; an object in between without a transform counts as unmoved.
    SceneObject* root = SceneObject::Create("Root");
    TransformOf(root)->SetLocalPosition({10, 0, 0});
    TransformOf(root)->SetLocalRotation(Quaternion::AngleAxis(180, {0, 1, 0}));
    TransformOf(root)->SetLocalScale({2, 2, 2});
    SceneObject* plain = SceneObject::Create("Plain", root);
    SceneObject* child = SceneObject::Create("Child", plain);
    TransformOf(child)->SetLocalPosition({1, 1, 0});
    // Scale applies first, then rotation, then translation: (1, 1, 0) doubles to (2, 2, 0), half a
    // turn about y makes it (-2, 2, 0), and adding (10, 0, 0) gives (8, 2, 0).
    ExpectNear(TransformOf(child)->position(), {8, 2, 0});
    ExpectNear(TransformOf(child)->forward(), {0, 0, -1});
}

TEST_F(World3D, TheCameraProjectsAPointWhereItsRayComesBackThrough) {
    Camera* camera = MakeCamera({0, 2, -3}, {0, 0, 0});
    camera->fieldOfView = 50;
    const Rect viewports[] = {{0, 0, 1, 1}, {0.5f, 0.25f, 0.5f, 0.5f}};
    const Vector2 shifts[] = {{0, 0}, {0.3f, -0.2f}};
    for (const Rect& vp : viewports)
        for (Vector2 shift : shifts) {
            camera->rect = vp;
            camera->lensShift = shift;
            // The point looked at lands in the viewport's centre, moved by the shift.
            const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
            const Rect px = camera->PixelRect();
            // The shift counts in half viewports. In a viewport 800 pixels wide that starts at 0,
            // a shift of 0.3 puts the centre at 800 * 0.65 = 520.
            EXPECT_NEAR(centre.x, px.x + px.width * (0.5f + shift.x / 2), 1e-2);
            EXPECT_NEAR(centre.y, px.y + px.height * (0.5f + shift.y / 2), 1e-2);
            EXPECT_NEAR(centre.z, std::sqrt(13.0f), 1e-4);
            for (Vector3 p : {Vector3{0.4f, 0.1f, 0.7f}, Vector3{-1, 0.5f, 1.5f}}) {
                const Vector3 s = camera->WorldToScreenPoint(p);
                const Ray ray = camera->ScreenPointToRay({s.x, s.y});
                // The distance is taken from the ray's own origin, so the check does not depend on
                // where the camera starts its rays. It holds only if the ray's direction has unit
                // length.
                const Vector3 back = ray.GetPoint(V3::Distance(ray.origin, p));
                ExpectNear(back, p, 1e-3f);
            }
        }
    // Higher on screen is farther up in the world.
    camera->rect = {0, 0, 1, 1};
    camera->lensShift = {};
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, 1}).y, camera->WorldToScreenPoint({0, 0, -1}).y);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, camera->WorldToScreenPoint({-1, 0, 0}).x) << "+x is right";
}

TEST_F(World3D, TheRayCastFindsTheNearestActiveColliderNotDestroyed) {
    SceneObject* near = Box("Near", {0, 0, 2});
    SceneObject* far = Box("Far", {0, 0, 5});
    // Turned and stretched: the ray meets its face at x = 3 - 2 = 1.
    SceneObject* side = Box("Side", {3, 0, 0}, {4, 1, 1});
    TransformOf(side)->SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
    // This replaces the (4, 1, 1) given to Box. The quarter turn about z lays local y along world
    // x, so the length of 4 runs from x = 1 to 5. If the turn were ignored, the face would be at
    // 2.5 and the distance 7.5 instead of 6.
    TransformOf(side)->SetLocalScale({1, 4, 1});
    const Ray ahead{{0, 0, -1}, {0, 0, 1}};
    auto hit = Physics::Raycast(ahead);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, near);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
    ExpectNear(hit->point, {0, 0, 1.5f});
    near->SetActive(false);
    EXPECT_EQ(Physics::Raycast(ahead)->object, far);
    // Switched on again before it is destroyed, so that the next cast can pass it by only because
    // of the destruction.
    near->SetActive(true);
    SceneObject::Destroy(near);
    EXPECT_EQ(Physics::Raycast(ahead)->object, far) << "a destroyed object is gone at once";
    // The far box's front face is at 5 - 0.5 = 4.5, which is 5.5 from the ray's start at z = -1.
    EXPECT_FALSE(Physics::Raycast(ahead, 4)) << "beyond the reach";
    const auto sideHit = Physics::Raycast({{-5, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(sideHit);
    EXPECT_EQ(sideHit->object, side);
    EXPECT_NEAR(sideHit->distance, 6, 1e-4);
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, 1, 0}})) << "pointing away";
}

TEST_F(World3D, MeshBuildersMakeClosedShapesWithOutwardNormals) {
    // Every face's normal points away from the shape's axis or centre.
    auto outward = [](const Mesh& m, Vector3 centre, bool axial) {
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const Vector3 c = (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] + m.vertices[m.triangles[t + 2]]) * (1.0f / 3);
            Vector3 away = c - centre;
            // Around an axis only the horizontal direction counts. A flat cap's vertical normal
            // then gives a dot product of 0, which the test below lets pass.
            if (axial) away.y = 0;
            const Vector3 n = m.normals[m.triangles[t]];
            if (V3::Length(away) < 1e-4f) continue;
            if (V3::Dot(n, away) < -1e-4f) return false;
        }
        return true;
    };
    EXPECT_TRUE(outward(*Mesh::Box({1, 2, 3}), {}, false));
    EXPECT_EQ(Mesh::Box({1, 1, 1})->TriangleCount(), 12);
    const auto vase = Mesh::Lathe({{0, 0}, {1, 0}, {1, 1}, {0.5f, 2}, {0, 2}}, 12);
    // Five profile points make four bands, each with 12 slices of two triangles, 96 in all. The
    // bands that touch the axis count in full too.
    EXPECT_EQ(vase->TriangleCount(), 4 * 12 * 2);
    EXPECT_TRUE(outward(*vase, {0, 1, 0}, true));
    EXPECT_NEAR(vase->boundsMax.y, 2, 1e-6);
    EXPECT_NEAR(vase->boundsMin.x, -1, 1e-5);
    // An L-shaped outline, given clockwise, triangulates to its area and extrudes closed.
    const std::vector<Vector2> l = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const auto tris = Triangulate::Polygon(l);
    ASSERT_EQ(tris.size(), 12u);
    float area = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vector2 a = l[tris[t]], b = l[tris[t + 1]], c = l[tris[t + 2]];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "counter-clockwise";
        area += twice / 2;
    }
    EXPECT_NEAR(area, 3, 1e-5);
    const auto slab = Mesh::ExtrudeSide(l, 0.5f);
    // Two caps of four triangles each, plus two triangles for each of the six outline edges, make
    // 20.
    EXPECT_EQ(slab->TriangleCount(), 2 * 4 + 6 * 2);
    EXPECT_NEAR(slab->boundsMax.x - slab->boundsMin.x, 0.5f, 1e-6);
}

TEST_F(World3D, DrawingDropsBackFacesAndPaintsFarBeforeNear) {
    EXPECT_TRUE(WorldRenderer::BuildDrawList(800, 600).empty()) << "no camera, nothing drawn";
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    SceneObject* near = Box("Near", {0, 0, 0});
    SceneObject* far = Box("Far", {0.5f, 0, 3});
    near->GetComponent<MeshRenderer>()->sharedMaterial->color = {1, 0, 0, 1};
    far->GetComponent<MeshRenderer>()->sharedMaterial->color = {0, 0, 1, 1};
    DrawList list = WorldRenderer::BuildDrawList(800, 600);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawItem::Kind::QUAD) << "the viewport is cleared first";
    EXPECT_EQ(list[0].color, camera->backgroundColor);
    // Seen straight on, the near box shows one face and the far one at most two; the rest are dropped.
    EXPECT_LE(WorldRenderer::LastTriangleCount(), 6);
    // A face is two triangles, so the count runs from 2 + 2 to 2 + 4. The far box's left side lies
    // at x = 0.5 - 0.5 = 0, edge-on to the camera, so rounding may decide whether it is kept.
    EXPECT_GE(WorldRenderer::LastTriangleCount(), 4);
    // Blue minus red is positive for the far box and negative for the near one however brightly
    // each is shaded, so the sign tells whose vertex it is.
    std::vector<float> blues;
    for (const DrawItem& item : list)
        if (item.kind == DrawItem::Kind::TRIANGLES)
            for (const DrawVertex& v : item.vertices) blues.push_back(v.color.b - v.color.r);
    ASSERT_FALSE(blues.empty());
    EXPECT_GT(blues.front(), 0) << "the far blue box first";
    EXPECT_LT(blues.back(), 0) << "the near red box last";
    // A lit face towards the light is brighter than one turned from it.
    SceneObject* l = SceneObject::Create("Light");
    TransformOf(l)->SetLocalRotation(Quaternion::LookRotation({0, 0, 1}));
    l->AddComponent<Light>();
    list = WorldRenderer::BuildDrawList(800, 600);
    // The near box is painted last, so the last vertex belongs to its face towards the camera,
    // which light shining along +z meets head on.
    const float lit = list.back().vertices.back().color.r;
    TransformOf(l)->SetLocalRotation(Quaternion::LookRotation({0, 0, -1}));
    list = WorldRenderer::BuildDrawList(800, 600);
    EXPECT_GT(lit, list.back().vertices.back().color.r + 0.2f);
    // Translucent materials are blended; opaque ones are not.
    near->GetComponent<MeshRenderer>()->sharedMaterial->color.a = 0.5f;
    list = WorldRenderer::BuildDrawList(800, 600);
    EXPECT_TRUE(list.back().blend);
    EXPECT_FALSE(list[1].blend);
    // Behind the camera nothing is drawn.
    TransformOf(near)->SetLocalPosition({0, 0, -10});
    TransformOf(far)->SetLocalPosition({0, 0, -10});
    // Called only to refresh the count that LastTriangleCount reports. The camera sits at z = -5
    // looking along +z, so both boxes are centred 5 units behind it.
    WorldRenderer::BuildDrawList(800, 600);
    EXPECT_EQ(WorldRenderer::LastTriangleCount(), 0);
}

}  // namespace
