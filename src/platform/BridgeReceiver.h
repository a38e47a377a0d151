// The persistent scene object that takes a bridge's messages from its plug-in.
#pragma once

#include <functional>
#include <string>

#include "runtime/platform/JavaBridge.h"

class BridgeReceiver : public rt::JavaMessageReceiver {
public:
    using Handler = std::function<void(const std::string& method, const std::string& argument)>;

    // Makes the object (kept across scene loads) unless a live one of that name exists.
    static void Ensure(const std::string& objectName, Handler handler);

    void OnJavaMessage(const std::string& method, const std::string& argument) override;

private:
    Handler handler_;
};
