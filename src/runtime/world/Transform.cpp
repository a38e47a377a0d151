/*
 * Combines a transform with those of its ancestors by climbing the scene object parents on each
 * call. Nothing is cached, so a moved parent shows at once.
 */
#include "runtime/world/Transform.h"

#include "runtime/SceneObject.h"

namespace rt {

Transform* Transform::ParentTransform() const {
    SceneObject* o = GetSceneObject();
    for (SceneObject* at = o ? o->Parent() : nullptr; at; at = at->Parent())
        if (auto* t = at->GetComponent<Transform>()) return t;
    return nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalMatrix();
    // Each parent multiplies on the left, so a point passes the innermost local matrix first.
    for (Transform* p = ParentTransform(); p; p = p->ParentTransform()) m = p->LocalMatrix() * m;
    return m;
}

Quaternion Transform::rotation() const {
    Quaternion q = rotation_;
    for (Transform* p = ParentTransform(); p; p = p->ParentTransform()) q = p->rotation_ * q;
    return q;
}

Transform* TransformOf(SceneObject* object) {
    if (!object) return nullptr;
    if (auto* t = object->GetComponent<Transform>()) return t;
    return object->AddComponent<Transform>();
}

}  // namespace rt
