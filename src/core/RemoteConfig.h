// The remote configuration: feature switches, endpoints, intervals and limits fetched as an
// encrypted document each time the main menu opens. Every value has a built-in default that
// holds until a fetch succeeds; a failed fetch keeps the values of the last good one.
#pragma once

#include "runtime/Event.h"
#include "runtime/Task.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

class RemoteConfig {
public:
    // Told after each successful fetch, on the main thread.
    static rt::Event<>& onConfigsFetched();

    // Production or development document and built-in endpoints; flipped only by the
    // developer switch, never stored.
    static bool GetUsesProdJSON();
    static void SetUsesProdJSON(bool usesProdJSON);
    // The parsed configuration; none until a fetch succeeds and after one that could not be read.
    static const std::optional<nlohmann::json>& GetConfigJSON();

    // Every value from its built-in default, as before any fetch.
    static void Init();
    // Fetches, decrypts and applies the document; true when applied.
    static rt::Task<bool> FetchConfigs();
    // Reads a fetched reply (the envelope whose "data" is the encrypted document) into the
    // parsed configuration; false, with the values unchanged, for anything unreadable. A fetch
    // then applies the values (OnConfigsFetched).
    static bool ApplyResponse(const std::string& response, bool prod);
    // Re-reads every value through the typed lookups.
    static void UpdateValues();
    static void OnConfigsFetched();

    // Typed lookups: the per-platform member (key + "_" + platform name) first, then the plain
    // key, then the default. A member of another JSON type counts as missing, and so does a
    // number that does not fit an int (its fraction is dropped).
    static bool GetConfigBool(const std::string& key, bool defaultValue);
    static std::optional<std::string> GetConfigString(const std::string& key,
                                                      const std::optional<std::string>& defaultValue);
    static int GetConfigInt(const std::string& key, int defaultValue);
    // A text of decimal integers separated by ","; white space anywhere is ignored. Any piece
    // that is not an int gives the default list (and an error line).
    static std::vector<int> GetConfigArrayOfInt(const std::string& key, const std::vector<int>& defaultValue);
    static std::vector<std::string> GetConfigArrayOfString(const std::string& key,
                                                           const std::vector<std::string>& defaultValue);

    static bool Get_enableRandomGames();
    static bool Get_enableHostingNewGames();
    static bool Get_enableInAppReviews();
    static bool Get_showForumButton();
    static bool Get_enableForumButtonAutoLogin();
    static bool Get_enableSocialLoginGoogle();
    static bool Get_enableSocialLoginFacebook();
    static std::string Get_endpointAPI();
    static std::string Get_endpointAPIv6();
    static std::string Get_websiteURL();
    static std::string Get_userImagesURLPath();
    static int Get_lastUsedBoardDesignIndexDefaultValue();
    static int Get_lastUsed3DBoardDesignIndexDefaultValue();
    static int Get_adsMinSecondsBeforeShowingAd();
    static int Get_adsMinInterstitialAdsInterval();
    // Polling intervals are at least 1 s whatever the document says.
    static int Get_gameStateUpdateIntervalAwaitingJoin();
    static int Get_gameStateUpdateIntervalInGame();
    static int Get_cntTimesNetworkProblemReportedBeforeShowingWarning();
    static int Get_pingIntervalSeconds();
    static int Get_automationTestingNetworkAILevel();
    static int Get_automationTestingRetardedMovesFrequency();
    static int Get_automationTestingTimeScale();
    static std::vector<int> Get_randomGamesEnabledTimerOptions();

    RemoteConfig() = delete;
};
