// The place of a 3D object: local position, rotation and scale, and the world matrix through the
// parents that have one (objects without a transform between them count as unmoved).
#pragma once

#include "runtime/Component.h"
#include "runtime/world/Math3D.h"

namespace rt {

class Transform : public Component {
public:
    Vector3 localPosition() const { return position_; }
    Quaternion localRotation() const { return rotation_; }
    Vector3 localScale() const { return scale_; }
    void SetLocalPosition(Vector3 p) { position_ = p; }
    void SetLocalRotation(Quaternion q) { rotation_ = q; }
    void SetLocalScale(Vector3 s) { scale_ = s; }
    void SetLocalEulerAngles(float x, float y, float z) { rotation_ = Quaternion::Euler(x, y, z); }

    // The nearest ancestor's transform, or none.
    Transform* ParentTransform() const;
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(position_, rotation_, scale_); }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 position() const { return LocalToWorldMatrix().MultiplyPoint({0, 0, 0}); }
    Quaternion rotation() const;
    Vector3 forward() const { return rotation().Rotate({0, 0, 1}); }
    Vector3 up() const { return rotation().Rotate({0, 1, 0}); }

    Transform() = default;
    Transform(const Transform& o) : Component(o), position_(o.position_), rotation_(o.rotation_), scale_(o.scale_) {}

private:
    Vector3 position_;
    Quaternion rotation_;
    Vector3 scale_{1, 1, 1};
};

// The transform of a scene object, added when missing.
Transform* TransformOf(SceneObject* object);

}  // namespace rt
