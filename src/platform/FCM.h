// Bridge to the push-messaging plug-in: callbacks by message to the object "FCM".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Plugins.h"

class FCM {
public:
    // A push message: its top-level members as text.
    using Message = std::map<std::string, std::string>;

    inline static std::shared_ptr<plugins::FcmMain> ajc;
    inline static std::function<void(const std::string&)> onNewToken;
    inline static std::function<void(bool)> onNotificationsEnabledResponseReceived;
    inline static std::function<void(const Message&)> onMessageReceived;

    static void Init();
    static void CheckForNotifications();

    // A string member gives its content, any other value its compact JSON text, null "". Valid
    // JSON that is no object gives the empty map; text that is no JSON gives none.
    static std::optional<Message> ParseMessage(const std::string& json);

    static void OnMessage(const std::string& method, const std::string& argument);
    static void ResetState();

    FCM() = delete;
};
