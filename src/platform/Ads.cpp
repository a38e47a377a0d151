/*
 * Keeps one interstitial ad loaded ahead and decides when it may be shown. Init hooks the AdMob
 * delegates; the plug-in's answer sets initialized and starts the first load. The state then goes
 * from NOT_LOADED through LOADING to LOADED, and showing the ad or any error takes it back to
 * NOT_LOADED. Once an ad is on screen, the next one is requested straight away.
 */
#include "platform/Ads.h"

#include <string>

#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/Settings.h"
#include "platform/AdMob.h"
#include "platform/Analytics.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"

namespace {
void LogAds(const std::string& text) { Analytics::LogEvent("Ads", text); }
}  // namespace

// The text is used in log lines; a value outside the enum gives an empty string.
const char* ToString(Ads::AD_STATE state) {
    switch (state) {
        case Ads::AD_STATE::NOT_LOADED: return "NOT_LOADED";
        case Ads::AD_STATE::LOADING: return "LOADING";
        case Ads::AD_STATE::LOADED: return "LOADED";
    }
    return "";
}

void Ads::Init() {
    // The flag is set by the plug-in's answer, not by this method, so the guard catches only calls
    // made after that answer.
    if (initialized) {
        Analytics::LogEvent("FIX", "Ads.Init() called multiple times?");
        return;
    }
    timeLastInterstitialAdWasShown = 0;
    endGameAdState = AD_STATE::NOT_LOADED;
    // Assigned, not added: a second Init before the plug-in answers must not double any callback.
    AdMob::onInitializationComplete = [](const std::string& result) {
        // Must precede OnInitializationComplete, which sends the first ad request, so that the
        // request is made with the test devices known.
        AdMob::SetTestDeviceIds(Settings::ADMOB_TEST_DEVICE_IDS());
        OnInitializationComplete(result.c_str());
    };
    AdMob::onAdLoaded = [](const std::string&) { OnEndGameAdLoaded(); };
    AdMob::onAdFailedToLoad = [](const std::string& error) { OnError(error.c_str()); };
    AdMob::onAdShowedFullScreenContent = [](const std::string&) { OnEndGameAdShown(); };
    // Closing the ad needs no work, because the next load was already started when it was shown.
    AdMob::onAdDismissedFullScreenContent = [](const std::string&) {};
    AdMob::onAdFailedToShowFullScreenContent = [](const std::string& error) { OnError(error.c_str()); };
    AdMob::Init();
    LogAds("Init() called");
}

void Ads::OnInitializationComplete(const char* result) {
    // Set before LoadEndGameAd, which would otherwise log and return.
    initialized = true;
    LoadEndGameAd();
    LogAds(std::string("OnInitializationComplete: ") + result);
}

void Ads::LoadEndGameAd() {
    if (!Game::AdsShouldBeShown()) return;
    if (!initialized) {
        LogAds("LoadEndGameAd(): !initialized");
        return;
    }
    // Only this state sends a request, so repeated calls while an ad is loading or waiting cannot
    // ask for a second one.
    if (endGameAdState == AD_STATE::NOT_LOADED) {
        LogAds("LoadEndGameAd(): start loading");
        endGameAdState = AD_STATE::LOADING;
        AdMob::LoadInterstitialAd(Settings::ADMOB_ENDGAME_ADUNIT_ID_ANDROID_PROD());
        return;
    }
    LogAds(std::string("LoadEndGameAd(): endGameAdState = ") + ToString(endGameAdState));
}

void Ads::OnEndGameAdLoaded() {
    endGameAdState = AD_STATE::LOADED;
    LogAds("OnInterstitialAdLoaded");
}

// Serves failed loads and failed shows alike; NOT_LOADED lets the next LoadEndGameAd call send a
// new request.
void Ads::OnError(const char* message) {
    endGameAdState = AD_STATE::NOT_LOADED;
    LogAds(std::string("OnInterstitialAdError: ") + message);
}

void Ads::ShowEndGameAd() {
    if (!Game::AdsShouldBeShown()) return;
    if (!initialized) {
        LogAds("ShowEndGameAd(): !initialized");
        return;
    }
    rt::Dispatcher::Enqueue([]() {
        double t = rt::Runtime::Time();
        // With a minimum of 60, an interval of 120 and an ad shown at 100, t = 50 and t = 180 are
        // too soon and t = 220 passes. The test for > 0 keeps the initial 0 from counting as an ad
        // shown at start.
        if (t < RemoteConfig::Get_adsMinSecondsBeforeShowingAd() ||
            (timeLastInterstitialAdWasShown > 0 &&
             t - timeLastInterstitialAdWasShown < RemoteConfig::Get_adsMinInterstitialAdsInterval())) {
            LogAds("ShowEndGameAd(): too soon");
            return;
        }
        LogAds("ShowEndGameAd()");
        // The state is not consulted: with no ad loaded the plug-in reports a failure to show.
        AdMob::ShowInterstitialAd();
    });
}

void Ads::OnEndGameAdShown() {
    LogAds("OnInterstitialAdShown");
    rt::Dispatcher::Enqueue([]() {
        // Must come before LoadEndGameAd below, which only loads from this state.
        endGameAdState = AD_STATE::NOT_LOADED;
        timeLastInterstitialAdWasShown = static_cast<int>(rt::Runtime::Time());
        // Written to the preferences once, on the first ad, not on every one.
        if (!Game::hasSeenAd) {
            Game::hasSeenAd = true;
            rt::PlayerPrefs::SetInt("hasSeenAd", 1);
            rt::PlayerPrefs::Save();
        }
        LoadEndGameAd();
    });
}

void Ads::ResetState() {
    timeLastInterstitialAdWasShown = 0;
    initialized = false;
    endGameAdState = AD_STATE::NOT_LOADED;
}
