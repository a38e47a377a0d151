// Push notifications: the device's push token, provider and enabled answer, and the dispatch of
// received messages. For now only the fields the account code sends; the dispatch joins later
// and until then a message is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class PushNotifications {
public:
    enum class CloudMessagingProviders : int32_t { ADM = 0, FIREBASE = 1, APPLE = 2, NONE = 3, HUAWEI = 4 };

    static inline CloudMessagingProviders cloudMessagingProviderOwn = CloudMessagingProviders::NONE;
    static inline std::string pushNotificationsToken = "N/A";
    static inline std::optional<bool> notificationsEnabled;
    // The application identifier; the platform's after Init.
    static inline std::string appIdOwn = "com.quelsan.chess";

    static void Init() {}
    static void CheckForNotifications() {}
    static void RequestPushNotificationsPermission() {}
    static void SetPushNotificationsToken(const std::string& token) { pushNotificationsToken = token; }
    static void OnPushNotificationsMessageReceived(const std::map<std::string, std::string>&) {}

    static CloudMessagingProviders GetPushNotificationsProvider() { return cloudMessagingProviderOwn; }
    static const std::string& GetPushNotificationsToken() { return pushNotificationsToken; }
    static std::optional<bool> GetNotificationsEnabled() { return notificationsEnabled; }
    static const std::string& GetAppIdOwn() { return appIdOwn; }

    PushNotifications() = delete;
};
