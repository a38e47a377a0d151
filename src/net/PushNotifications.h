// Push notifications. Only the start-up calls so far; the service joins later and until then
// there is nothing to receive.
#pragma once

class PushNotifications {
public:
    static void Init() {}
    static void CheckForNotifications() {}

    PushNotifications() = delete;
};
