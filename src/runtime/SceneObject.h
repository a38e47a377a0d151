// Scene objects: a named tree with components, activation, tags and deferred destruction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/Component.h"
#include "runtime/Object.h"

namespace rt {

class SceneObject : public Object {
public:
    // A builder that makes a subtree under the given parent and returns its root.
    using Template = std::function<SceneObject*(SceneObject* parent)>;

    // A new active object, a root of the current scene when parent is null.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Clones the subtree: names, tags, activation, and every copyable component.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    static SceneObject* Instantiate(const Template& builder, SceneObject* parent = nullptr);
    // Marks the object (with its subtree and components) destroyed at once; the teardown, with
    // OnDisable and OnDestroy, happens at the end of the frame.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(SceneObject* object);

    // The first active object of that name, or at that path ("Canvas/Menu/Play"), in every root.
    static SceneObject* FindByName(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);
    static std::vector<SceneObject*> Roots();

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Named layers of the project's layer set; -1 for a name outside it.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDontDestroyOnLoad() const;

    SceneObject* Parent() const { return parent_; }
    // Moves the object under another parent (null: a root), keeping its components.
    void SetParent(SceneObject* parent);
    SceneObject* Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    std::vector<SceneObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;
    // The path from the root, "Canvas/Menu/Play".
    std::string Path() const;

    // A descendant by relative path ("A/B"), active or not.
    SceneObject* Find(std::string_view path) const;
    // Descendants with the tag, depth-first in child order; this object is not included.
    std::vector<SceneObject*> FindChildrenWithTag(std::string_view tag) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object's component first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::vector<Component*> Components() const;

private:
    friend struct RuntimeAccess;
    friend class Component;
    struct Attached {
        std::shared_ptr<Component> component;
        // Null for components that cannot be copied; Instantiate leaves them out.
        std::shared_ptr<Component> (*clone)(const Component&) = nullptr;
    };
    explicit SceneObject(std::string name) : name_(std::move(name)) {}
    void Attach(std::shared_ptr<Component> component, std::shared_ptr<Component> (*clone)(const Component&));
    void UpdateActiveInHierarchy();
    void MarkDestroyed();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool tornDown_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<Attached> components_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from rt::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    std::shared_ptr<Component> (*clone)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        clone = [](const Component& original) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(original));
        };
    }
    Attach(std::move(component), clone);
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& attached : components_) {
        if (attached.component->IsDestroyed()) continue;
        if (auto* found = dynamic_cast<T*>(attached.component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& attached : components_) {
        if (attached.component->IsDestroyed()) continue;
        if (auto* found = dynamic_cast<T*>(attached.component.get())) out.push_back(found);
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    for (auto& attached : components_) {
        if (attached.component->IsDestroyed()) continue;
        if (auto* found = dynamic_cast<T*>(attached.component.get())) {
            out.push_back(found);
            if (firstOnly) return;
        }
    }
    for (auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace rt
