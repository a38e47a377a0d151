/*
 * Forwards calls to the push plug-in and hands its replies to the registered callbacks. Init comes
 * first: it registers the receiver and finds the plug-in, and without one CheckForNotifications
 * does nothing. Replies enter through OnMessage, which picks the callback by method name and skips
 * one that is not set; a push payload passes through ParseMessage on the way.
 */
#include "platform/FCM.h"

#include <nlohmann/json.hpp>

#include "core/ChessUtils_Text.h"
#include "platform/Analytics.h"
#include "platform/BridgeReceiver.h"
#include "runtime/Debug.h"

void FCM::Init() {
    plugins::InstallDesktopPlugins();
    // Registered before the plug-in starts, so a message sent during its Init already has a
    // receiver.
    BridgeReceiver::Ensure("FCM", &FCM::OnMessage);
    if (!ajc) ajc = rt::JavaBridge::Find<plugins::FcmMain>(plugins::FCM_CLASS);
    if (!ajc) return;
    plugins::LogCall(plugins::FCM_CLASS, "Init");
    ajc->Init();
}

void FCM::CheckForNotifications() {
    if (!ajc) return;
    plugins::LogCall(plugins::FCM_CLASS, "CheckForNotifications");
    ajc->CheckForNotifications();
}

// For example {"a":"x","n":5,"z":null} gives a as "x", n as "5" and z as "".
std::optional<FCM::Message> FCM::ParseMessage(const std::string& json) {
    // Order-keeping, so the members are read in the order the sender wrote them.
    auto tree = nlohmann::ordered_json::parse(json, nullptr, false);
    // Parsing runs with exceptions off, so broken text shows up as a discarded value.
    if (tree.is_discarded()) return std::nullopt;
    Message message;
    for (const std::string& key : ChessUtils::GetJSONNodeKeys(tree)) {
        const auto& value = tree[key];
        if (value.is_string()) message.emplace(key, value.get<std::string>());
        else if (value.is_null()) message.emplace(key, "");
        else message.emplace(key, value.dump());
    }
    return message;
}

void FCM::OnMessage(const std::string& method, const std::string& argument) {
    if (method == "OnNewToken") {
        if (onNewToken) onNewToken(argument);
    } else if (method == "OnNotificationsEnabledResponse") {
        if (onNotificationsEnabledResponseReceived) onNotificationsEnabledResponseReceived(argument == "1");
    } else if (method == "OnMessageReceived") {
        auto message = ParseMessage(argument);
        if (!message) {
            // Outside data: a broken message is dropped, never thrown out of the handler.
            Analytics::LogEvent("FIX", "FCM.OnMessageReceived: message is not JSON");
            return;
        }
        if (onMessageReceived) onMessageReceived(*message);
    } else {
        rt::Debug::LogWarning("FCM: unknown message " + method);
    }
}

void FCM::ResetState() {
    ajc.reset();
    onNewToken = {};
    onNotificationsEnabledResponseReceived = {};
    onMessageReceived = {};
}
