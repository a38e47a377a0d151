// The stand-in for the platform's Java bridge. Each Java class a bridge names is answered by a
// plug-in object registered under that class name: a C++ interface whose methods are the Java
// class's methods. Plug-ins answer by message to a named persistent scene object (delivered on the
// main thread between frames) or by proxy call on a worker thread, as the Java side would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "runtime/Component.h"

namespace rt {

// The application context handed to Java calls that want one; opaque to the caller.
struct JavaContext {
    std::uint64_t id = 0;
    constexpr bool operator==(const JavaContext&) const = default;
};

class JavaBridge {
public:
    // The plug-in that answers for a Java class from now on; a null pointer registers "none", which
    // also hides the class's default.
    template <class T>
    static void Register(const std::string& javaClass, std::shared_ptr<T> plugin) {
        RegisterErased(javaClass, std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(plugin)));
    }
    // Used when nothing was registered for the class: makes the default plug-in on first use (the
    // desktop's implementation). The factory may answer null: the class is then absent.
    template <class T>
    static void SetDefault(const std::string& javaClass, std::function<std::shared_ptr<T>()> factory) {
        SetDefaultErased(javaClass, std::type_index(typeid(T)),
                         [factory = std::move(factory)]() { return std::static_pointer_cast<void>(factory()); });
    }
    // The registered plug-in, else the default one; null when the class is absent or was registered
    // under another interface.
    template <class T>
    static std::shared_ptr<T> Find(const std::string& javaClass) {
        return std::static_pointer_cast<T>(FindErased(javaClass, std::type_index(typeid(T))));
    }
    // Forgets registrations and made defaults (not the default factories). Runtime::Reset calls it.
    static void ClearRegistrations();

    static JavaContext GetApplicationContext() { return JavaContext{1}; }

    // Plug-in to system, from any thread: calls the message receiver on the root scene object of
    // that name at the start of the next frame. A missing object or receiver drops it with a warning.
    static void SendMessage(const std::string& objectName, const std::string& method, const std::string& argument);
    // Plug-in to system through a proxy: runs the call on a worker thread.
    static void CallProxy(std::function<void()> call);

private:
    static void RegisterErased(const std::string& javaClass, std::type_index type, std::shared_ptr<void> plugin);
    static void SetDefaultErased(const std::string& javaClass, std::type_index type,
                                 std::function<std::shared_ptr<void>()> factory);
    static std::shared_ptr<void> FindErased(const std::string& javaClass, std::type_index type);
};

// The receiving side of a bridge's messages, on its persistent scene object.
class JavaMessageReceiver : public Component {
public:
    virtual void OnJavaMessage(const std::string& method, const std::string& argument) = 0;
};

}  // namespace rt
