// The end-of-game interstitial ad policy: one ad loaded ahead, offered when the user leaves a
// finished game, never early in a run and never twice within the configured interval.
#pragma once

class Ads {
public:
    enum class AD_STATE { NOT_LOADED = 0, LOADING = 1, LOADED = 2 };

    // Whole seconds since start at which the last interstitial was shown; 0 while none was.
    inline static int timeLastInterstitialAdWasShown = 0;
    // The plug-in reported its initialisation.
    inline static bool initialized = false;
    inline static AD_STATE endGameAdState = AD_STATE::NOT_LOADED;

    static void Init();
    static void LoadEndGameAd();
    // Callable from any thread: the time rules and the plug-in call run on the main thread.
    static void ShowEndGameAd();

    static void ResetState();

    Ads() = delete;

private:
    static void OnInitializationComplete(const char* result);
    static void OnEndGameAdLoaded();
    static void OnEndGameAdShown();
    static void OnError(const char* message);
};

const char* ToString(Ads::AD_STATE state);
