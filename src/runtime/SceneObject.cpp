// Scene objects: ownership runs from the roots down; handles only observe.
#include "runtime/SceneObject.h"

#include <algorithm>

#include "runtime/Debug.h"
#include "runtime/RuntimeAccess.h"

namespace rt {

namespace {
// Keeps the tree of scene objects: creation, copying, search, reparenting and the active state.
// Each object is owned by its parent's child list or by the root list, while parent_ and returned
// pointers do not own. Changes to activity or parent end in UpdateActiveInHierarchy, which
// refreshes the behaviours below. Destroy only marks and queues, so searches have to skip marked
// objects that are still linked until the frame loop tears them down.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Empty parts are dropped, so "A//B/" gives A and B. The parts are views into the path and
        // must not outlive it.
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Depth first, a parent before its children, in sibling order. An inactive or destroyed object
// ends the search of its whole subtree.
template <class F>
SceneObject* FirstActive(const std::vector<SceneObject*>& objects, F match) {
    for (SceneObject* object : objects) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (match(object)) return object;
        if (SceneObject* found = FirstActive(object->Children(), match)) return found;
    }
    return nullptr;
}

// The same walk and the same pruning as FirstActive, but it goes on below a match and collects
// them all.
template <class F>
void AllActive(const std::vector<SceneObject*>& objects, F match, std::vector<SceneObject*>& out) {
    for (SceneObject* object : objects) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (match(object)) out.push_back(object);
        AllActive(object->Children(), match, out);
    }
}
}  // namespace

// The tree owns the new object; the caller gets a plain pointer. Under a parent already marked
// destroyed the child is marked too, so it does not pass for a live object.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::shared_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        if (parent->IsDestroyed()) raw->MarkDestroyed();
    } else {
        RuntimeAccess::RootList().push_back(std::move(object));
    }
    raw->UpdateActiveInHierarchy();
    return raw;
}

SceneObject::~SceneObject() = default;

// Copies name, tag, layer, active flags, children and those components that have a clone function;
// destroyed ones are left out. The mark to survive scene loads is not copied.
SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Built inactive so no callback sees a half-made copy; activated once complete.
    struct Cloner {
        static void Fill(const SceneObject& from, SceneObject* to) {
            to->tag_ = from.tag_;
            to->layer_ = from.layer_;
            for (auto& attached : from.components_) {
                if (attached.component->IsDestroyed() || !attached.clone) continue;
                to->Attach(attached.clone(*attached.component), attached.clone);
            }
            for (auto& child : from.children_) {
                if (child->IsDestroyed()) continue;
                SceneObject* copy = Create(child->name_, to);
                copy->activeSelf_ = child->activeSelf_;
                copy->UpdateActiveInHierarchy();
                Fill(*child, copy);
            }
        }
    };
    SceneObject* root = Create(original.name_, nullptr);
    root->activeSelf_ = false;
    root->UpdateActiveInHierarchy();
    Cloner::Fill(original, root);
    // Attached only after the copy is filled, so the original itself can be the parent without the
    // copy turning up among the children being copied.
    if (parent) root->SetParent(parent);
    // The one point where the copy can become active; an inactive original leaves it as it is and
    // no activation runs.
    root->SetActive(original.activeSelf_);
    return root;
}

SceneObject* SceneObject::Instantiate(const Template& builder, SceneObject* parent) {
    return builder ? builder(parent) : nullptr;
}

// Marks the whole subtree at once but queues only its top, since teardown walks down from there. A
// second call finds the mark and does nothing, so an object is not queued twice.
void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkDestroyed();
    RuntimeAccess::QueueDestroy(object->shared_from_this());
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    RuntimeAccess::MarkDestroyed(*component);
    RuntimeAccess::QueueDestroy(component->shared_from_this());
}

// The mark goes on the root because a scene load keeps or destroys whole trees. Marking a child
// therefore keeps everything under the same root.
void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    object->Root()->dontDestroyOnLoad_ = true;
}

bool SceneObject::IsDontDestroyOnLoad() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

// A plain name matches at any depth, while a name with a slash is a path from a root, so "/Board"
// finds only a root named Board. Both see active objects only.
SceneObject* SceneObject::FindByName(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = SplitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        for (SceneObject* root : Roots()) {
            if (root->IsDestroyed() || !root->ActiveInHierarchy() || root->name_ != parts[0]) continue;
            SceneObject* at = root;
            for (size_t i = 1; at && i < parts.size(); ++i) {
                SceneObject* next = nullptr;
                // Takes the first matching child and does not come back to try a sibling of the
                // same name; only another root is tried if the path fails.
                for (auto& child : at->children_)
                    if (!child->IsDestroyed() && child->activeInHierarchy_ && child->name_ == parts[i]) {
                        next = child.get();
                        break;
                    }
                at = next;
            }
            if (at) return at;
        }
        return nullptr;
    }
    return FirstActive(Roots(), [&](SceneObject* o) { return o->name_ == nameOrPath; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FirstActive(Roots(), [&](SceneObject* o) { return o->tag_ == tag; });
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    AllActive(Roots(), [&](SceneObject* o) { return o->tag_ == tag; }, out);
    return out;
}

// Returns a new list, so callers may create or destroy roots while going through it.
std::vector<SceneObject*> SceneObject::Roots() {
    std::vector<SceneObject*> out;
    for (auto& root : RuntimeAccess::RootList())
        if (!root->IsDestroyed()) out.push_back(root.get());
    return out;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

// A null parent turns the object into a root. It joins the end of its new list, and behaviours are
// refreshed if the move changes whether it is active.
void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Moving under a descendant would make a cycle, and every loop that follows parent_ would run
    // forever.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("SceneObject::SetParent: " + Path() + " cannot move under its own descendant");
        return;
    }
    auto& from = parent_ ? parent_->children_ : RuntimeAccess::RootList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // An object already torn down is in no list and stays where it is.
    if (it == from.end()) return;
    // Holds the object across the erase, which could otherwise release the last reference to it.
    std::shared_ptr<SceneObject> self = *it;
    from.erase(it);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        RuntimeAccess::RootList().push_back(std::move(self));
    }
    UpdateActiveInHierarchy();
}

SceneObject* SceneObject::Root() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// Includes children marked destroyed but not yet torn down; callers have to check.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& child : children_) out.push_back(child.get());
    return out;
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : RuntimeAccess::RootList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the position after the move: in A, B, C, D, setting A to 2 takes it out and inserts
// it before D, giving B, C, A, D. Values out of range are clamped to the ends.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : RuntimeAccess::RootList();
    int current = GetSiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = list[current];
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : RuntimeAccess::RootList();
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// True for the object itself as well, and false for a null ancestor.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* at = this; at; at = at->parent_)
        if (at == ancestor) return true;
    return false;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* at = parent_; at; at = at->parent_) path = at->name_ + "/" + path;
    return path;
}

// Looks below this object only and, unlike FindByName, also finds inactive ones. At each level the
// first child with the name is taken.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    for (auto part : SplitPath(path)) {
        const SceneObject* next = nullptr;
        for (auto& child : at->children_)
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // A path without any parts matches nothing, rather than this object.
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// Includes inactive descendants but not this object. A destroyed child hides everything beneath
// it.
std::vector<SceneObject*> SceneObject::FindChildrenWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::function<void(const SceneObject*)> visit = [&](const SceneObject* parent) {
        for (auto& child : parent->children_) {
            if (child->IsDestroyed()) continue;
            if (child->tag_ == tag) out.push_back(child.get());
            if (!child->children_.empty()) visit(child.get());
        }
    };
    visit(this);
    return out;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> out;
    for (auto& attached : components_)
        if (!attached.component->IsDestroyed()) out.push_back(attached.component.get());
    return out;
}

// The clone function is kept beside the component for Instantiate; with a null one the component
// is not copied. Attaching to a destroyed object marks the component too and skips Refresh.
void SceneObject::Attach(std::shared_ptr<Component> component, std::shared_ptr<Component> (*clone)(const Component&)) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(Attached{std::move(component), clone});
    if (IsDestroyed()) {
        RuntimeAccess::MarkDestroyed(*raw);
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) behaviour->Refresh();
}

// Keeps the rule that an object is active when its own flag and its parent's result are both true.
// With no change here the subtree cannot change either, so the walk stops. If a parent turns on, a
// child whose own flag is off stays off, and so does all below it.
void SceneObject::UpdateActiveInHierarchy() {
    bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    // Stored before the refresh, so behaviours and children see the new state.
    activeInHierarchy_ = active;
    // Copies: a callback may add or remove components and children.
    std::vector<std::shared_ptr<Component>> components;
    for (auto& attached : components_) components.push_back(attached.component);
    for (auto& component : components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviour->Refresh();
    auto children = children_;
    for (auto& child : children) child->UpdateActiveInHierarchy();
}

// Sets flags only, on components and descendants too; it runs no callbacks and unlinks nothing,
// which is left to teardown.
void SceneObject::MarkDestroyed() {
    RuntimeAccess::MarkDestroyed(*this);
    for (auto& attached : components_) RuntimeAccess::MarkDestroyed(*attached.component);
    for (auto& child : children_) child->MarkDestroyed();
}

namespace {
// The layer set is fixed by the project: "Selectable" holds what keyboard navigation may land on.
constexpr std::string_view LAYER_NAMES[] = {"Default", "UI", "Selectable"};
}  // namespace

// The layer number is the position in the table: "UI" gives 1. The match is exact, and an unknown
// name gives -1.
int SceneObject::NameToLayer(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(LAYER_NAMES)); ++i)
        if (LAYER_NAMES[i] == name) return i;
    return -1;
}

// The reverse lookup; a number outside the table, including -1, gives an empty view.
std::string_view SceneObject::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(std::size(LAYER_NAMES))) return {};
    return LAYER_NAMES[layer];
}

}  // namespace rt
