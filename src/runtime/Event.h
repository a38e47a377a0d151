// Process-wide events with RAII subscriptions; handlers may subscribe and unsubscribe while it is raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace rt {

// Unsubscribes when destroyed or reset. Move-only; an empty one does nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto fn = std::exchange(unsubscribe_, nullptr)) fn();
    }
    bool IsActive() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : impl_(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler stays subscribed while the returned subscription lives (and the event does).
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        {
            std::lock_guard lock(impl_->mutex);
            impl_->slots.push_back(slot);
        }
        std::weak_ptr<Impl> weakImpl = impl_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakImpl, weakSlot] {
            auto impl = weakImpl.lock();
            auto slot = weakSlot.lock();
            if (!impl || !slot) return;
            std::lock_guard lock(impl->mutex);
            slot->alive = false;
            std::erase(impl->slots, slot);
        });
    }

    // Handlers subscribed during the raise are called from the next raise on; handlers
    // unsubscribed during it are not called any more.
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(impl_->mutex);
            snapshot = impl_->slots;
        }
        for (auto& slot : snapshot) {
            bool alive;
            {
                std::lock_guard lock(impl_->mutex);
                alive = slot->alive;
            }
            if (alive) slot->handler(args...);
        }
    }

    std::size_t SubscriberCount() const {
        std::lock_guard lock(impl_->mutex);
        return impl_->slots.size();
    }

    void Clear() {
        std::lock_guard lock(impl_->mutex);
        for (auto& slot : impl_->slots) slot->alive = false;
        impl_->slots.clear();
    }

private:
    struct Slot {
        Handler handler;
        bool alive = true;
    };
    struct Impl {
        std::mutex mutex;
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<Impl> impl_;
};

}  // namespace rt
