// Bridge to the ad plug-in: static calls by name, callbacks by message to the object "AdMob".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Plugins.h"

class AdMob {
public:
    using StringDelegate = std::function<void(const std::string&)>;

    // The plug-in's class; none before Init, or when the platform has none.
    inline static std::shared_ptr<plugins::AdMobMain> ajc;

    inline static StringDelegate onInitializationComplete;
    inline static StringDelegate onAdLoaded;
    inline static StringDelegate onAdFailedToLoad;
    inline static StringDelegate onAdShowedFullScreenContent;
    inline static StringDelegate onAdDismissedFullScreenContent;
    inline static StringDelegate onAdFailedToShowFullScreenContent;

    // The first call makes the class and the object "AdMob"; every call asks the plug-in again.
    static void Init();
    // One array argument, as the Java side takes it.
    static void SetTestDeviceIds(const std::vector<std::string>& testDeviceIds);
    static void LoadInterstitialAd(const std::string& adUnitId);
    static void ShowInterstitialAd();

    static void OnMessage(const std::string& method, const std::string& argument);
    // Back to before Init, delegates included.
    static void ResetState();

    AdMob() = delete;
};
