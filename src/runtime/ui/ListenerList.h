// The listener list of a widget event (a button's click, a slider's value change).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Debug.h"

namespace rt {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener fn) {
        auto e = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
        entries_.push_back(e);
        return e->id;
    }
    void RemoveListener(Id id) {
        for (auto& e : entries_)
            if (e->id == id) e->alive = false;
        std::erase_if(entries_, [](const auto& e) { return !e->alive; });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    size_t GetListenerCount() const { return entries_.size(); }

    // Listeners added during a call wait for the next one; one removed during a call is skipped.
    // A listener that throws is logged and the others still run.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->alive) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(ex.what(), "");
            } catch (...) {
                Debug::LogException("unknown exception in a UI listener", "");
            }
        }
    }

private:
    struct Entry {
        Id id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace rt
