/*
 * Turns the active scene into a back-to-front triangle list and answers pointer queries through
 * the same camera maths. Cameras and box colliders enter shared lists in their constructors and
 * leave them in their destructors; renderers, lights and canvases are found by walking the scene
 * roots. BuildDrawList makes a View per camera, has AddMesh and AddCanvas fill batches with
 * projected triangles, then sorts the batches and merges neighbours into draw items.
 * ScreenPointToRay undoes that projection, and WorldCanvasesUnder relies on it. The lists and the
 * triangle count are shared without locks, so this code belongs on one thread.
 */
#include "runtime/world/World.h"

#include <algorithm>
#include <cmath>

#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UISystem.h"

namespace rt {
namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;

// Never destroyed: components may outlive static destruction at exit.
std::vector<Camera*>& Cameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}
std::vector<BoxCollider*>& Colliders() {
    static auto* list = new std::vector<BoxCollider*>();
    return *list;
}
template <class T>
void Forget(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items, which AllActive relies on for cameras of equal
    // depth. An item not in the list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

int lastTriangles = 0;

// The camera's view: world to camera space, and the projection constants of its viewport.
struct View {
    Matrix4x4 worldToCamera;
    Vector3 eye;
    Rect viewport;  // pixels, y up
    float focal = 1, aspect = 1;
    Vector2 shift;
    float nearZ = 0.05f;
    int screenHeight = 0;

    View(const Camera& cam, int sw, int sh) {
        auto* t = cam.GetComponent<Transform>();
        // Scale is left at 1 on purpose of the matrix's use: a scaled parent still moves the
        // camera, but cannot stretch camera space or its depths.
        const Matrix4x4 camToWorld = t ? Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}) : Matrix4x4{};
        worldToCamera = camToWorld.InverseAffine();
        eye = t ? t->position() : Vector3{};
        viewport = cam.PixelRect(sw, sh);
        // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent is
        // neither zero nor unbounded. At 40 degrees focal is 1 / tan(20), about 2.75, so without a
        // shift a point 1 up at depth 2.75 lands on the top edge of the viewport.
        focal = 1 / std::tan(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * DEG / 2);
        aspect = viewport.height > 0 ? viewport.width / viewport.height : 1;
        shift = cam.lensShift;
        nearZ = cam.nearClipPlane;
        screenHeight = sh;
    }
    // Camera-space point to screen pixels with y up; z stays the depth.
    Vector3 Project(Vector3 c) const {
        // Both values run from -1 to 1 across the viewport. With a 200 by 100 viewport at the
        // origin, focal 1 and no shift, the point (1, 0.5, 2) gives 0.25 for both, so pixel (125,
        // 62.5). The division needs a depth other than zero.
        const float nx = c.x / c.z * focal / aspect + shift.x, ny = c.y / c.z * focal + shift.y;
        return {viewport.x + (nx * 0.5f + 0.5f) * viewport.width, viewport.y + (ny * 0.5f + 0.5f) * viewport.height,
                c.z};
    }
};

struct Tri {
    DrawVertex v[3];
    // Mean camera-space z of the corners, the sorting key inside a batch.
    float depth;
};

// The triangles of one mesh renderer or of one canvas quad, sorted as a unit against the other
// batches.
struct Batch {
    std::vector<Tri> tris;
    std::shared_ptr<Texture2D> texture;
    bool blend = false;
    int queue = 0;
    // Larger values draw first within a queue. Meshes store a real depth here, canvas quads a
    // negative running number.
    float distance = 0;
};

// Sums the ambient and a diffuse term per light, multiplies by the material colour, then adds the
// highlight untinted. The normal and the eye direction must have unit length, since the dot
// products are used as cosines.
Color Shade(const Material& m, Vector3 n, Vector3 toEye, const std::vector<Light*>& lights) {
    if (!m.lit) return m.color;
    Color ambient{0.35f, 0.35f, 0.37f, 1};
    // With several lights the ambient of the first one counts; it is not summed, so adding a light
    // does not raise the base level.
    if (!lights.empty()) ambient = lights.front()->ambient;
    float r = ambient.r, g = ambient.g, b = ambient.b, highlight = 0;
    for (Light* light : lights) {
        auto* t = light->GetComponent<Transform>();
        // The light travels along its forward axis, so the direction towards it is the negated
        // one.
        const Vector3 toLight = -(t ? t->forward() : Vector3{0, 0, 1});
        const float diffuse = std::max(0.0f, V3::Dot(n, toLight)) * light->intensity;
        r += light->color.r * diffuse;
        g += light->color.g * diffuse;
        b += light->color.b * diffuse;
        const Vector3 h = V3::Normalized(toLight + toEye);
        // The exponent runs from 4 at smoothness 0 to 128 at 1; the default 0.5 gives 66.
        const float shininess = 4 + 124 * std::clamp(m.smoothness, 0.0f, 1.0f);
        highlight += std::pow(std::max(0.0f, V3::Dot(n, h)), shininess) * m.specular * light->intensity;
    }
    // Only the upper end is clamped, and alpha passes through unlit so that a translucent material
    // stays so.
    return {std::min(1.0f, m.color.r * r + highlight), std::min(1.0f, m.color.g * g + highlight),
            std::min(1.0f, m.color.b * b + highlight), m.color.a};
}

// Projects one renderer's mesh into a batch of its own. The mesh must be set; BuildDrawList leaves
// out renderers without one.
void AddMesh(const View& view, const MeshRenderer& mr, const std::vector<Light*>& lights, std::vector<Batch>& out) {
    const Mesh& mesh = *mr.mesh;
    // Declared outside the choice below so that the reference to it stays valid for the whole
    // function.
    const Material fallback;
    const Material& mat = mr.sharedMaterial ? *mr.sharedMaterial : fallback;
    auto* t = mr.GetComponent<Transform>();
    const Matrix4x4 toWorld = t ? t->LocalToWorldMatrix() : Matrix4x4{};
    const size_t n = mesh.vertices.size();
    std::vector<Vector3> world(n), normal(n), cam(n);
    for (size_t i = 0; i < n; ++i) {
        world[i] = toWorld.MultiplyPoint(mesh.vertices[i]);
        // Vertices beyond the end of the normals array are lit as if they faced up in the object's
        // space.
        normal[i] = V3::Normalized(toWorld.MultiplyVector(i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0}));
        cam[i] = view.worldToCamera.MultiplyPoint(world[i]);
    }
    Batch batch;
    batch.texture = mat.texture;
    batch.blend = mat.IsTranslucent();
    batch.queue = mr.renderQueue;
    const Vector3 centre = toWorld.MultiplyPoint((mesh.boundsMin + mesh.boundsMax) * 0.5f);
    batch.distance = view.worldToCamera.MultiplyPoint(centre).z;
    std::vector<Color> shaded(n);
    std::vector<char> done(n, 0);
    // Written as k + 2 < size so that an empty list does not wrap below zero and an incomplete
    // last triple is ignored.
    for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
        const int a = mesh.triangles[k], b = mesh.triangles[k + 1], c = mesh.triangles[k + 2];
        // The sign tests come first, so the cast of the largest index cannot turn a negative one
        // into a huge value.
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= n) continue;
        // A triangle with one corner in front of the near plane is dropped whole rather than
        // clipped. With a positive near plane this also keeps zero depths out of Project.
        if (cam[a].z < view.nearZ || cam[b].z < view.nearZ || cam[c].z < view.nearZ) continue;
        const Vector3 centroid = (world[a] + world[b] + world[c]) * (1.0f / 3);
        // Faces turned away from the eye are hidden by the ones in front of them.
        const Vector3 faceNormal = normal[a] + normal[b] + normal[c];
        // Facing is decided by the summed vertex normals, not by the winding. Only the sign
        // matters, so the sum needs no normalising.
        if (V3::Dot(faceNormal, view.eye - centroid) <= 0) continue;
        Tri tri;
        const int ids[3] = {a, b, c};
        // A flat face takes one colour, seen from the object's centre (so both halves of a quad
        // match): the rasteriser fills a face of one colour faster than one it must blend across.
        const bool flat = normal[a] == normal[b] && normal[b] == normal[c];
        Color faceColour = flat ? Shade(mat, normal[a], V3::Normalized(view.eye - centre), lights) : Color{};
        // A texture under a colour that hardly changes it is drawn as it is: the rasteriser's
        // unmodulated copy is far faster.
        if (flat && mat.texture && std::fabs(faceColour.r - 1) < 0.06f && std::fabs(faceColour.g - 1) < 0.06f &&
            std::fabs(faceColour.b - 1) < 0.06f)
            faceColour = Color::White().WithAlpha(faceColour.a);
        for (int j = 0; j < 3; ++j) {
            const int id = ids[j];
            // Shared vertices are shaded once per mesh, and only when a face that survived the
            // tests above uses them.
            if (!flat && !done[id]) {
                shaded[id] = Shade(mat, normal[id], V3::Normalized(view.eye - world[id]), lights);
                done[id] = 1;
            }
            const Vector3 s = view.Project(cam[id]);
            // Project gives y up, while draw-list vertices have y down from the top of the screen.
            tri.v[j].position = {s.x, static_cast<float>(view.screenHeight) - s.y};
            tri.v[j].color = flat ? faceColour : shaded[id];
            tri.v[j].uv = id < static_cast<int>(mesh.uv.size()) ? mesh.uv[id] : Vector2{};
        }
        tri.depth = (cam[a].z + cam[b].z + cam[c].z) / 3;
        batch.tris.push_back(tri);
    }
    // An empty batch would be harmful to merging: its texture could split two runs that otherwise
    // share one draw item.
    if (!batch.tris.empty()) out.push_back(std::move(batch));
}

// A world-space canvas: its draw list in canvas units, each quad carried onto the plane.
void AddCanvas(const View& view, Canvas* canvas, std::vector<Batch>& out) {
    auto* t = canvas->GetComponent<Transform>();
    auto* w = canvas->GetComponent<WorldSpaceCanvas>();
    const int queue = w ? w->renderQueue : 1000;
    if (!t) return;
    const Matrix4x4 toWorld = t->LocalToWorldMatrix();
    for (const DrawItem& item : UISystem::BuildCanvasDrawList(canvas, Affine2D{})) {
        // Only quads with some opacity are carried into the world; other kinds of items are
        // skipped.
        if (item.kind != DrawItem::Kind::QUAD || item.color.a <= 0) continue;
        const Rect& r = item.rect;
        // Corners go round from the top left, in the same order as the texture coordinates below;
        // changing one order without the other would twist the image.
        const Vector2 local[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (item.texture && item.texture->width() > 0 && item.texture->height() > 0) {
            const float tw = static_cast<float>(item.texture->width()), th = static_cast<float>(item.texture->height());
            u0 = item.textureRect.xMin() / tw;
            u1 = item.textureRect.xMax() / tw;
            // The texture rectangle has y up while v runs down from the top. In a texture 100
            // high, a rectangle from y 20 to 60 gives v0 = 0.4 at its top edge and v1 = 0.8 at its
            // bottom edge.
            v0 = 1 - item.textureRect.yMax() / th;
            v1 = 1 - item.textureRect.yMin() / th;
        }
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        DrawVertex v[4];
        float depth = 0;
        bool visible = true;
        for (int i = 0; i < 4; ++i) {
            const Vector2 c = item.transform.Apply(local[i]);
            const Vector3 cam = view.worldToCamera.MultiplyPoint(toWorld.MultiplyPoint({c.x, c.y, 0}));
            // One corner before the near plane drops the whole quad. The loop still finishes, but
            // its results are discarded below.
            if (cam.z < view.nearZ) visible = false;
            const Vector3 s = view.Project(cam);
            v[i] = {{s.x, static_cast<float>(view.screenHeight) - s.y}, item.color, uvs[i]};
            depth += cam.z / 4;
        }
        if (!visible) continue;
        Batch b;
        b.texture = item.texture;
        b.blend = true;
        b.queue = queue;
        // Quads added when 5 and 6 batches are present get -5 and -6; larger values sort first, so
        // the earlier quad is drawn first and the later one covers it.
        b.distance = -static_cast<float>(out.size());  // keep the canvas's own order
        b.tris.push_back({{v[0], v[1], v[2]}, depth});
        b.tris.push_back({{v[0], v[2], v[3]}, depth});
        out.push_back(std::move(b));
    }
}

}  // namespace

// ---------------------------------------------------------------- camera

Camera::Camera() { Cameras().push_back(this); }
Camera::Camera(const Camera& o)
    : Behaviour(o), fieldOfView(o.fieldOfView), nearClipPlane(o.nearClipPlane), farClipPlane(o.farClipPlane),
      rect(o.rect), lensShift(o.lensShift), clearSolid(o.clearSolid), backgroundColor(o.backgroundColor),
      depth(o.depth) {
    // A copy is a camera in its own right; without this entry AllActive would never return it.
    Cameras().push_back(this);
}
Camera::~Camera() { Forget(Cameras(), this); }

Rect Camera::PixelRect(int sw, int sh) const {
    // A rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 screen gives x 960, width 960 and the full
    // height.
    return {rect.x * static_cast<float>(sw), rect.y * static_cast<float>(sh), rect.width * static_cast<float>(sw),
            rect.height * static_cast<float>(sh)};
}
Rect Camera::PixelRect() const { return PixelRect(Screen::width(), Screen::height()); }

Ray Camera::ScreenPointToRay(Vector2 p) const {
    const View view(*this, Screen::width(), Screen::height());
    // A viewport without width or height counts as hit in its middle, which avoids dividing by
    // zero.
    const float nx = view.viewport.width > 0 ? (p.x - view.viewport.x) / view.viewport.width * 2 - 1 : 0;
    const float ny = view.viewport.height > 0 ? (p.y - view.viewport.y) / view.viewport.height * 2 - 1 : 0;
    // Undoes Project for a point at depth 1, so the shift comes off before the scaling. Any change
    // to Project must be mirrored here, or clicks stop matching the picture.
    const Vector3 local{(nx - view.shift.x) * view.aspect / view.focal, (ny - view.shift.y) / view.focal, 1};
    auto* t = GetComponent<Transform>();
    const Quaternion q = t ? t->rotation() : Quaternion{};
    return {view.eye, V3::Normalized(q.Rotate(local))};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int sw, int sh) const {
    const View view(*this, sw, sh);
    const Vector3 c = view.worldToCamera.MultiplyPoint(world);
    // A point level with the eye has no image, so zero stands in for it. Points behind the camera
    // are still projected, and their negative z is what tells callers so.
    if (std::fabs(c.z) < 1e-9f) return {0, 0, 0};
    return view.Project(c);
}
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, Screen::width(), Screen::height()); }

std::vector<Camera*> Camera::AllActive() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->IsActiveAndEnabled() && !c->IsDestroyed()) out.push_back(c);
    // The sort is stable, so cameras of equal depth stay in the order they were created.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::Main() {
    auto all = AllActive();
    // Among cameras sharing the highest depth this is the one created last.
    return all.empty() ? nullptr : all.back();
}

// ---------------------------------------------------------------- colliders

BoxCollider::BoxCollider() { Colliders().push_back(this); }
BoxCollider::BoxCollider(const BoxCollider& o) : Behaviour(o), center(o.center), size(o.size) {
    Colliders().push_back(this);
}
BoxCollider::~BoxCollider() { Forget(Colliders(), this); }

namespace Physics {

std::optional<RaycastHit3D> Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit3D> best;
    // Colliders mostly share a parent (the squares, the pieces): its world matrix is found once.
    const Transform* lastParent = nullptr;
    Matrix4x4 parentToWorld;
    for (BoxCollider* c : Colliders()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        SceneObject* o = c->GetSceneObject();
        if (!o || o->IsDestroyed()) continue;
        auto* t = c->GetComponent<Transform>();
        Matrix4x4 toLocal;
        if (t) {
            const Transform* parent = t->ParentTransform();
            // A collider without a parent resets the matrix to identity each time, which also
            // covers the first pass, when lastParent is still null.
            if (parent != lastParent || !parent) {
                lastParent = parent;
                parentToWorld = parent ? parent->LocalToWorldMatrix() : Matrix4x4{};
            }
            toLocal = (parentToWorld * t->LocalMatrix()).InverseAffine();
        }
        // The same distance parameter in both spaces: the direction is carried, not normalised.
        const Vector3 o2 = toLocal.MultiplyPoint(ray.origin), d2 = toLocal.MultiplyVector(ray.direction);
        // If the object is scaled by 2, a unit direction is 0.5 long in its space, so a face 5
        // local units away gives d = 10, the distance in the world.
        const float d = Geometry3D::RayBox(o2, d2, c->center - c->size * 0.5f, c->center + c->size * 0.5f);
        if (d < 0 || d > maxDistance) continue;
        // On equal distances the collider registered first wins. The hit point is taken on the
        // world ray, so it needs no conversion back.
        if (!best || d < best->distance) best = RaycastHit3D{c, o, d, ray.GetPoint(d)};
    }
    return best;
}

// Counts every registered collider, including inactive ones.
int ColliderCount() { return static_cast<int>(Colliders().size()); }

}  // namespace Physics

// ---------------------------------------------------------------- world canvases

std::vector<WorldCanvasPoint> WorldCanvasesUnder(Vector2 screenPoint) {
    std::vector<WorldCanvasPoint> out;
    Camera* camera = Camera::Main();
    if (!camera) return out;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    for (SceneObject* root : SceneObject::Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (WorldSpaceCanvas* w : root->GetComponentsInChildren<WorldSpaceCanvas>()) {
            auto* c = w->GetComponent<Canvas>();
            auto* t = w->GetComponent<Transform>();
            if (!c || !t || !c->IsActiveAndEnabled()) continue;
            const Matrix4x4 m = t->LocalToWorldMatrix();
            const float d = Geometry3D::RayPlane(ray, m.MultiplyPoint({0, 0, 0}), m.MultiplyVector({0, 0, 1}));
            // A negative distance means that the ray does not meet the plane ahead of it.
            if (d < 0) continue;
            const Vector3 local = m.InverseAffine().MultiplyPoint(ray.GetPoint(d));
            // The canvas is treated as an endless plane, so the point may lie outside its
            // rectangle.
            out.push_back({c, {local.x, local.y}, d});
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return out;
}

// ---------------------------------------------------------------- drawing

namespace WorldRenderer {

DrawList BuildDrawList(int sw, int sh) {
    DrawList list;
    // Reset before the early return, so a frame without cameras reports zero triangles.
    lastTriangles = 0;
    const std::vector<Camera*> cameras = Camera::AllActive();
    if (cameras.empty()) return list;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Canvas*> canvases;
    for (SceneObject* root : SceneObject::Roots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (MeshRenderer* mr : root->GetComponentsInChildren<MeshRenderer>())
            if (mr->IsActiveAndEnabled() && mr->mesh) renderers.push_back(mr);
        for (Light* l : root->GetComponentsInChildren<Light>())
            if (l->IsActiveAndEnabled()) lights.push_back(l);
        for (WorldSpaceCanvas* w : root->GetComponentsInChildren<WorldSpaceCanvas>())
            if (auto* c = w->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) canvases.push_back(c);
    }
    for (Camera* cam : cameras) {
        const View view(*cam, sw, sh);
        if (cam->clearSolid) {
            DrawItem clear;
            // Maps y to sh - y, because the viewport is y up and the draw list y down.
            clear.transform = {1, 0, 0, -1, 0, static_cast<float>(sh)};
            clear.rect = view.viewport;
            clear.color = cam->backgroundColor.WithAlpha(1);
            list.push_back(std::move(clear));
        }
        std::vector<Batch> batches;
        for (MeshRenderer* mr : renderers) AddMesh(view, *mr, lights, batches);
        for (Canvas* c : canvases) AddCanvas(view, c, batches);
        std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
            // Queue outranks distance, so a canvas in queue 1000 covers a mesh in queue 0 even
            // when the mesh is nearer.
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.distance > b.distance;
        });
        // Painter's order: far objects first, and inside each object far faces first.
        DrawItem current;
        bool open = false;
        // Emits the open run and starts afresh. Clearing the flag makes the next batch set texture
        // and blending again.
        auto flush = [&] {
            if (open && !current.vertices.empty()) list.push_back(std::move(current));
            current = DrawItem{};
            open = false;
        };
        for (Batch& b : batches) {
            std::stable_sort(b.tris.begin(), b.tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
            // Only neighbours in the sorted order are merged; gathering equal textures from
            // further away would break the painter's order.
            if (open && (current.texture != b.texture || current.blend != b.blend)) flush();
            if (!open) {
                current.kind = DrawItem::Kind::TRIANGLES;
                current.color = Color::White();
                current.texture = b.texture;
                current.blend = b.blend;
                open = true;
            }
            for (const Tri& t : b.tris) current.vertices.insert(current.vertices.end(), t.v, t.v + 3);
            // Adds up over all cameras, so a mesh seen by two of them counts twice.
            lastTriangles += static_cast<int>(b.tris.size());
        }
        // The last run has no following batch to close it and would be lost without this.
        flush();
    }
    return list;
}

int LastTriangleCount() { return lastTriangles; }

}  // namespace WorldRenderer
}  // namespace rt
