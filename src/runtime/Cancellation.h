// Cancellation tokens for operations that can be abandoned; callbacks run on the cancelling thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace rt {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// A handler for OperationCanceledException catches this one too.
class TaskCanceledException : public OperationCanceledException {
public:
    TaskCanceledException() : OperationCanceledException("A task was canceled.") {}
};

namespace detail {
// Shared by a source and its tokens. Registrations hold it weakly, so a leftover registration
// doesn't keep it alive. The canceled flag goes from false to true once and never back. Ids start
// at 1, which leaves 0 free to mean no registration.
struct CancelState {
    std::atomic<bool> canceled{false};
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks;
};
}  // namespace detail

// Removes its callback when destroyed. Move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    // Clearing the id leaves the moved-from object with nothing to remove, so only one owner
    // erases the callback.
    CancellationRegistration(CancellationRegistration&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) { other.id_ = 0; }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        if (this != &other) {
            // The callback held so far is removed before the new one is taken over.
            Dispose();
            state_ = std::move(other.state_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~CancellationRegistration() { Dispose(); }

    // Can be called repeatedly. After a cancel the map has been emptied, so the erase finds
    // nothing.
    void Dispose() {
        if (auto state = state_.lock(); state && id_) {
            std::lock_guard lock(state->mutex);
            state->callbacks.erase(id_);
        }
        state_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<detail::CancelState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // The token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->canceled.load(); }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

    // Runs the callback when cancelled (at once when it already is); the registration removes it.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const {
        if (!state_) return {};
        {
            // The flag is tested under the same lock that Cancel sets it under. A callback is
            // therefore either in the map before Cancel empties it, or the flag is seen here and
            // the callback runs below; none is lost in between.
            std::lock_guard lock(state_->mutex);
            if (!state_->canceled.load()) {
                std::uint64_t id = state_->nextId++;
                state_->callbacks.emplace(id, std::move(callback));
                return CancellationRegistration(state_, id);
            }
        }
        // Runs outside the lock, since the mutex isn't recursive and the callback may use this
        // token again.
        callback();
        return {};
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->canceled.load(); }

    // Callable from any thread; the registered callbacks run here, once.
    void Cancel() {
        std::map<std::uint64_t, std::function<void()>> callbacks;
        {
            std::lock_guard lock(state_->mutex);
            // Only the first call gets past this line; later ones return without running anything.
            if (state_->canceled.exchange(true)) return;
            callbacks.swap(state_->callbacks);
        }
        // The map is walked in id order, so callbacks run in the order they were registered. The
        // lock is already released, so a callback can itself register or dispose.
        for (auto& [id, callback] : callbacks) callback();
    }

    // Cancels after ms of unscaled runtime time (a runtime timer; needs a running runtime).
    void CancelAfter(int ms);

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace rt
