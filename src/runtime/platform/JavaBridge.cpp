// Registry of plug-ins by Java class name, message delivery and proxy calls.
#include "runtime/platform/JavaBridge.h"

#include <map>
#include <mutex>
#include <optional>

#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"

namespace rt {

namespace {

// Keeps plug-ins under their Java class name and hands them out by name and C++ type, and passes
// messages to scene objects through the dispatcher. A lookup tries the registered plug-ins first,
// then those already made by a default factory, and last runs the factory and keeps its result.
// The stored type guards the erased pointer, which carries no type of its own.
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> plugin;
};

struct Default {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> factory;
};

// The one mutex guards all three maps.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Entry> registered;
    std::map<std::string, Entry> made;
    std::map<std::string, Default> defaults;
} registry;

}  // namespace

void JavaBridge::RegisterErased(const std::string& javaClass, std::type_index type, std::shared_ptr<void> plugin) {
    std::lock_guard lock(registry.mutex);
    registry.registered[javaClass] = Entry{type, std::move(plugin)};
}

void JavaBridge::SetDefaultErased(const std::string& javaClass, std::type_index type,
                                  std::function<std::shared_ptr<void>()> factory) {
    std::lock_guard lock(registry.mutex);
    registry.defaults[javaClass] = Default{type, std::move(factory)};
    // Drops the instance made by the earlier factory, so the next lookup runs the new one.
    registry.made.erase(javaClass);
}

std::shared_ptr<void> JavaBridge::FindErased(const std::string& javaClass, std::type_index type) {
    std::function<std::shared_ptr<void>()> factory;
    {
        std::lock_guard lock(registry.mutex);
        // A registration under another type gives null and does not fall through to the default.
        if (auto it = registry.registered.find(javaClass); it != registry.registered.end())
            return it->second.type == type ? it->second.plugin : nullptr;
        if (auto it = registry.made.find(javaClass); it != registry.made.end())
            return it->second.type == type ? it->second.plugin : nullptr;
        auto it = registry.defaults.find(javaClass);
        if (it == registry.defaults.end() || it->second.type != type) return nullptr;
        factory = it->second.factory;
    }
    // Made outside the lock: a factory may look for other classes.
    std::shared_ptr<void> plugin = factory ? factory() : nullptr;
    std::lock_guard lock(registry.mutex);
    // Two threads may both get here with an instance of their own. The first one stored stays and
    // both callers receive it. A null result is stored too, so the factory is not run again until
    // the entry is cleared.
    auto [it, inserted] = registry.made.try_emplace(javaClass, Entry{type, plugin});
    return it->second.plugin;
}

// The defaults stay, so a later lookup makes a fresh instance.
void JavaBridge::ClearRegistrations() {
    std::lock_guard lock(registry.mutex);
    registry.registered.clear();
    registry.made.clear();
}

void JavaBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    // The strings are captured by copy because the lambda may outlive the caller's references.
    Dispatcher::Enqueue([objectName, method, argument]() {
        SceneObject* target = nullptr;
        // Searched when the message is delivered, not when it is sent. Only root objects count,
        // and with several of the same name the last one gets the message.
        for (SceneObject* root : SceneObject::Roots())
            if (!root->IsDestroyed() && root->Name() == objectName) target = root;
        auto* receiver = target ? target->GetComponent<JavaMessageReceiver>() : nullptr;
        // Also reached when the object exists but has no receiver component; the message is then
        // dropped.
        if (!receiver) {
            Debug::LogWarning("Java message " + method + " for a missing object " + objectName);
            return;
        }
        receiver->OnJavaMessage(method, argument);
    });
}

void JavaBridge::CallProxy(std::function<void()> call) { detail::PostToWorker(std::move(call)); }

}  // namespace rt
