// Base of scene objects and components, and the weak handle that reads as gone after Destroy.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace rt {

class SceneObject;
class Component;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    // True from the moment Destroy is called, although teardown waits for the end of the frame.
    bool IsDestroyed() const { return destroyed_; }

protected:
    Object() = default;
    // A clone starts alive and unowned whatever the original was.
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }

private:
    friend class SceneObject;
    friend class Component;
    friend struct RuntimeAccess;
    bool destroyed_ = false;
};

// Holds an object without owning it; tests false once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            ref_ = static_cast<const Object*>(object)->weak_from_this();
            ptr_ = object;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : ref_(other.ref_), ptr_(other.ptr_) {}

    T* Get() const {
        if (!ptr_ || ref_.expired()) return nullptr;
        return static_cast<const Object*>(ptr_)->IsDestroyed() ? nullptr : ptr_;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { ref_.reset(); ptr_ = nullptr; }

    // A handle of another type to the same object, empty when the object is not one.
    template <class U>
    Handle<U> As() const {
        Handle<U> result;
        if (U* cast = dynamic_cast<U*>(Get())) {
            result.ref_ = ref_;
            result.ptr_ = cast;
        }
        return result;
    }

    // Identity, not liveness: two handles to one object compare equal after it is destroyed.
    bool operator==(const Handle& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Handle;
    std::weak_ptr<const Object> ref_;
    T* ptr_ = nullptr;
};

}  // namespace rt
