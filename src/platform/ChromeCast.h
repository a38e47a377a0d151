// Bridge to the cast plug-in: the receiver application on a TV shows what the messages of
// CastMessages describe. Callbacks arrive by message to the object "ChromeCast".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Plugins.h"

class ChromeCast {
public:
    inline static std::shared_ptr<plugins::ChromeCastMain> ajc;
    // A receiver application is connected.
    inline static bool isConnected = false;
    // The plug-in has reported the cast facility usable ("OnInitialized" with "1").
    inline static bool castAPIAvailable = false;

    inline static std::function<void()> onApplicationConnected;
    inline static std::function<void()> onApplicationDisconnected;
    inline static std::function<void(const std::string&)> onCastStateChanged;
    inline static std::function<void(const std::string&)> onMessageReceived;

    // Makes the object "ChromeCast" and the class, and starts the plug-in's cast button.
    static void Init(const std::string& receiverAppId, const std::string& receiverCustomNamespace);
    // Nothing while the facility is not usable; an error log when Init never ran.
    static void SendCastMessage(const std::string& message);
    static bool IsConnected() { return isConnected; }

    static void OnMessage(const std::string& method, const std::string& argument);
    // Test hook: a plug-in that hands every message to the sink (none: no plug-in).
    static void SetMessageSink(std::function<void(const std::string&)> sink);
    static void ResetState();

    ChromeCast() = delete;
};
