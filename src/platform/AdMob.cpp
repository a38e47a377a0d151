/*
 * Passes ad requests to the plug-in and turns the plug-in's text messages into delegate calls.
 * Init must come first: it finds the plug-in class and registers OnMessage as the receiver, and
 * until then the request methods return without doing anything. Results do not come back from the
 * calls themselves but later through OnMessage, which picks the delegate by the message's name.
 * The class pointer and the delegates are static, so the whole program shares one set.
 */
#include "platform/AdMob.h"

#include "platform/Analytics.h"
#include "platform/BridgeReceiver.h"
#include "runtime/Debug.h"

namespace {
// Calling an empty std::function throws, so a message nobody subscribed to is dropped here.
void Invoke(const AdMob::StringDelegate& delegate, const std::string& argument) {
    if (delegate) delegate(argument);
}
}  // namespace

void AdMob::Init() {
    plugins::InstallDesktopPlugins();
    if (!ajc) ajc = rt::JavaBridge::Find<plugins::AdMobMain>(plugins::ADMOB_CLASS);
    // The receiver is in place before the plug-in's Init runs, so that its first answer has an
    // object to arrive at.
    BridgeReceiver::Ensure("AdMob", &AdMob::OnMessage);
    if (!ajc) return;
    plugins::LogCall(plugins::ADMOB_CLASS, "Init");
    ajc->Init();
}

void AdMob::SetTestDeviceIds(const std::vector<std::string>& testDeviceIds) {
    if (!ajc) return;
    plugins::LogCall(plugins::ADMOB_CLASS, "SetTestDeviceIds");
    ajc->SetTestDeviceIds(testDeviceIds);
}

void AdMob::LoadInterstitialAd(const std::string& adUnitId) {
    if (!ajc) return;
    plugins::LogCall(plugins::ADMOB_CLASS, "LoadInterstitialAd");
    ajc->LoadInterstitialAd(adUnitId);
}

void AdMob::ShowInterstitialAd() {
    if (!ajc) return;
    plugins::LogCall(plugins::ADMOB_CLASS, "ShowInterstitialAd");
    ajc->ShowInterstitialAd();
}

void AdMob::OnMessage(const std::string& method, const std::string& argument) {
    if (method == "OnInitializationComplete") Invoke(onInitializationComplete, argument);
    else if (method == "OnAdLoaded") Invoke(onAdLoaded, argument);
    else if (method == "OnAdFailedToLoad") Invoke(onAdFailedToLoad, argument);
    else if (method == "OnAdShowedFullScreenContent") Invoke(onAdShowedFullScreenContent, argument);
    else if (method == "OnAdDismissedFullScreenContent") Invoke(onAdDismissedFullScreenContent, argument);
    else if (method == "OnAdFailedToShowFullScreenContent") Invoke(onAdFailedToShowFullScreenContent, argument);
    // The consent flow runs in the plug-in; its outcomes are only logged.
    else if (method == "OnConsentInfoUpdateSuccess")
        Analytics::LogEvent("FundingChoices", "OnConsentInfoUpdateSuccess, status: " + argument);
    else if (method == "OnConsentInfoUpdateFailure")
        Analytics::LogEvent("FundingChoices", "OnConsentInfoUpdateFailure, status: " + argument);
    else if (method == "OnConsentFormLoadSuccess")
        Analytics::LogEvent("FundingChoices", "OnConsentFormLoadSuccess, consentStatus: " + argument);
    else if (method == "OnConsentFormLoadFailure")
        Analytics::LogEvent("FundingChoices", "OnConsentFormLoadFailure: " + argument);
    else rt::Debug::LogWarning("AdMob: unknown message " + method);
}

// The receiver object stays registered; a late ad message then finds an empty delegate and is
// ignored.
void AdMob::ResetState() {
    ajc.reset();
    onInitializationComplete = {};
    onAdLoaded = {};
    onAdFailedToLoad = {};
    onAdShowedFullScreenContent = {};
    onAdDismissedFullScreenContent = {};
    onAdFailedToShowFullScreenContent = {};
}
