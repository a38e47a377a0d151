// The 3D world: mesh renderers with shared materials, a directional light, perspective cameras,
// box colliders with a ray cast, and the pass that turns what the cameras see into the frame's
// draw list (projected, lit per vertex, back faces dropped, drawn back to front).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/Component.h"
#include "runtime/render/DrawList.h"
#include "runtime/ui/Texture.h"
#include "runtime/world/Mesh.h"
#include "runtime/world/Transform.h"

namespace rt {

class Canvas;

struct Material {
    Color color = Color::White();
    float specular = 0.25f;    // strength of the highlight
    float smoothness = 0.5f;   // 0 broad highlight .. 1 tight one
    bool lit = true;
    std::shared_ptr<Texture2D> texture;  // modulated by the lit colour, when set
    bool IsTranslucent() const { return color.a < 0.999f; }
};

class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    // Lower queues draw first; within a queue, farther objects first.
    int renderQueue = 0;

    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o)
        : Behaviour(o), mesh(o.mesh), sharedMaterial(o.sharedMaterial), renderQueue(o.renderQueue) {}
};

// A light from one direction: along its transform's forward.
class Light : public Behaviour {
public:
    Color color = Color::White();
    // With the ambient, a surface facing the light comes to about its own colour: a texture,
    // which lighting can only darken, then looks the same as a plain colour.
    float intensity = 0.8f;
    Color ambient{0.3f, 0.3f, 0.32f, 1};

    Light() = default;
    Light(const Light& o) : Behaviour(o), color(o.color), intensity(o.intensity), ambient(o.ambient) {}
};

class Camera : public Behaviour {
public:
    float fieldOfView = 40;  // vertical, degrees
    float nearClipPlane = 0.05f;
    float farClipPlane = 100;
    // The part of the screen drawn into, 0..1, y up from the bottom.
    Rect rect{0, 0, 1, 1};
    // Moves the image in the viewport (in units of half the viewport), as a shifted lens does.
    Vector2 lensShift;
    bool clearSolid = true;
    Color backgroundColor = Color::Black();
    int depth = 0;

    // The viewport in screen pixels (y up).
    Rect PixelRect(int screenWidth, int screenHeight) const;
    Rect PixelRect() const;
    // The ray from the camera through a screen point (pixels, y up).
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // The screen point (pixels, y up) of a world point, z = its distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;

    // Active cameras, lowest depth first.
    static std::vector<Camera*> AllActive();
    // The active camera of highest depth, or none.
    static Camera* Main();

    Camera();
    Camera(const Camera& o);
    ~Camera() override;
};

// A box in its object's space (centre and size) that the ray cast can hit.
class BoxCollider : public Behaviour {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    BoxCollider();
    BoxCollider(const BoxCollider& o);
    ~BoxCollider() override;
};

struct RaycastHit3D {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    float distance = 0;
    Vector3 point;
};

namespace Physics {
// The nearest hit among active colliders of objects not destroyed.
std::optional<RaycastHit3D> Raycast(const Ray& ray, float maxDistance = 1e30f);
int ColliderCount();
}  // namespace Physics

// A root canvas drawn on a plane in the world: its transform maps canvas units (x right, y up)
// to the world. Screen drawing and screen hit-testing leave it out.
class WorldSpaceCanvas : public Component {
public:
    // Its place among the mesh renderers' queues (it lies on the meshes of lower queues).
    int renderQueue = 1000;

    WorldSpaceCanvas() = default;
    WorldSpaceCanvas(const WorldSpaceCanvas& o) : Component(o), renderQueue(o.renderQueue) {}
};

// Where the pointer's ray through the main camera meets each world-space canvas: the canvas and
// the point in its units, nearest first.
struct WorldCanvasPoint {
    Canvas* canvas;
    Vector2 point;
    float distance;
};
std::vector<WorldCanvasPoint> WorldCanvasesUnder(Vector2 screenPoint);

namespace WorldRenderer {
// Everything the active cameras see, for a screen of that size: each camera's cleared viewport,
// then its meshes and world-space canvases, as triangle items. Empty without an active camera.
DrawList BuildDrawList(int screenWidth, int screenHeight);
// How many triangles the last build drew (tests, benchmarks).
int LastTriangleCount();
}  // namespace WorldRenderer

}  // namespace rt
