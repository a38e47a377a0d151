// Push notifications: the device's push token, provider and enabled answer, and the dispatch of
// every received message, from the push plug-in or from the server's list of notifications not
// yet processed. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Task.h"

class PushNotifications {
public:
    enum class CloudMessagingProviders : int32_t { ADM = 0, FIREBASE = 1, APPLE = 2, NONE = 3, HUAWEI = 4 };
    using Message = std::map<std::string, std::string>;

    // Every "uuid" and "hash" dispatched in this process.
    static inline std::vector<std::string> receivedMessageHashes;
    static inline CloudMessagingProviders cloudMessagingProviderOwn = CloudMessagingProviders::NONE;
    static inline std::string pushNotificationsToken = "N/A";
    static inline std::optional<bool> notificationsEnabled;
    // The application identifier; the platform's after Init.
    static inline std::string appIdOwn = "com.quelsan.chess";

    static void Init();
    static void CheckForNotifications();
    static void RequestPushNotificationsPermission() {}
    static void SetPushNotificationsToken(const std::string& token) { pushNotificationsToken = token; }
    static void OnNotificationsEnabledResponseReceived(bool enabled);
    // Returns at once; the dispatch goes on asynchronously.
    static void OnPushNotificationsMessageReceived(const Message& data);
    // The dispatch itself, for callers that wait for it (tests).
    static rt::Task<> DispatchMessage(Message data);

    static CloudMessagingProviders GetPushNotificationsProvider() { return cloudMessagingProviderOwn; }
    static const std::string& GetPushNotificationsToken() { return pushNotificationsToken; }
    static std::optional<bool> GetNotificationsEnabled() { return notificationsEnabled; }
    static const std::string& GetAppIdOwn() { return appIdOwn; }

    static void ResetForTests();

    PushNotifications() = delete;
};
