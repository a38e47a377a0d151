// The remote configuration: typed lookups with per-platform overrides, and the fetch.
#include "core/RemoteConfig.h"

#include "core/AESEncryption.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "net/ChessUtils_Transport.h"
#include "runtime/Debug.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/Json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The snapshot the getters read. The initial numbers here repeat the fallbacks passed in
// UpdateValues, so change both together; otherwise a value would differ before and after the first
// update although no document was fetched.
struct Values {
    bool enableRandomGames = true;
    bool enableHostingNewGames = true;
    bool enableInAppReviews = false;
    bool showForumButton = true;
    bool enableForumButtonAutoLogin = false;
    bool enableSocialLoginGoogle = true;
    bool enableSocialLoginFacebook = true;
    // None until the first update: the built-in endpoint for the current document is read then.
    std::optional<std::string> endpointAPI;
    std::optional<std::string> endpointAPIv6;
    std::optional<std::string> websiteURL;
    std::optional<std::string> userImagesURLPath;
    int lastUsedBoardDesignIndexDefaultValue = 2;
    int lastUsed3DBoardDesignIndexDefaultValue = 6;
    int adsMinSecondsBeforeShowingAd = 180;
    int adsMinInterstitialAdsInterval = 90;
    int gameStateUpdateIntervalAwaitingJoin = 4;
    int gameStateUpdateIntervalInGame = 8;
    int cntTimesNetworkProblemReportedBeforeShowingWarning = 10;
    int pingIntervalSeconds = 10;
    int automationTestingNetworkAILevel = 5;
    int automationTestingRetardedMovesFrequency = 20;
    int automationTestingTimeScale = 20;
    std::vector<int> randomGamesEnabledTimerOptions{10, 15};
};

// Read when a built-in endpoint is looked up and when a fetch starts; flipping it does not touch
// endpoint texts already stored in `values`.
bool usesProdJSON = true;
std::optional<nlohmann::json> configJSON;
Values values;

// A function-local static is built on first use, so code that subscribes during static
// initialisation still finds a constructed event.
rt::Event<>& FetchedEvent() {
    static rt::Event<> event;
    return event;
}

// The member for a lookup: the per-platform one when it has the wanted type, else the plain one.
template <class Accept>
const nlohmann::json* FindMember(const std::string& key, Accept accept) {
    if (!configJSON || !configJSON->is_object()) return nullptr;
    const std::string platformKey = key + "_" + ToString(Game::GetPlatform());
    for (const std::string* name : {&platformKey, &key}) {
        auto it = configJSON->find(*name);
        // The pointer leads into configJSON and is valid only until the document is replaced or
        // reset, so the lookups copy the value out at once.
        if (it != configJSON->end() && accept(*it)) return &*it;
    }
    return nullptr;
}

std::optional<int> AsInt(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    // Must come before the signed test, because is_number_integer is true for unsigned values as
    // well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    // Truncating before the range check lets 2147483647.5 pass as 2147483647; 12.9 becomes 12 and
    // -0.5 becomes 0.
    const double d = std::trunc(v.get<double>());
    // NaN compares false with both limits, so it needs the isfinite test. The range has to be
    // settled before the cast, since converting a double that does not fit an int is undefined.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

// The characters are taken as unsigned char because std::isspace is undefined for negative values,
// which bytes above 127 would have where char is signed.
std::string WithoutWhiteSpace(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (!std::isspace(c)) out += static_cast<char>(c);
    return out;
}

// Empty pieces are kept: "10,,15" gives three pieces and "10," gives two, the last one empty. For
// integer lists ParseListInt then throws on the empty piece.
std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

int ParseListInt(const std::string& piece) {
    int value = 0;
    const char* begin = piece.data();
    const char* end = piece.data() + piece.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole piece must be used up: "12x" stops at the x and throws. A number too large for int
    // is reported through ec. GetConfigArrayOfInt catches the exception.
    if (piece.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("'" + piece + "' is not an integer");
    return value;
}

// Polling below one second would flood the server.
int AtLeastOneSecond(int seconds) { return std::max(1, seconds); }

// Built-in endpoints by configuration; the deployment settings may replace each.
std::string BuiltInEndpoint(const char* prodKey, const char* prodDefault, const char* devKey, const char* devDefault) {
    // The flag is looked at on each call, so the answer follows the current switch and not the
    // document that was last fetched.
    return usesProdJSON ? rt::DeploymentSettings::GetString(prodKey, prodDefault)
                        : rt::DeploymentSettings::GetString(devKey, devDefault);
}

std::string BuiltInEndpointAPI() {
    return BuiltInEndpoint("endpointApiProd", "https://api.zandrovia.example/api/", "endpointApiDev",
                           "https://api-dev.zandrovia.example/api/");
}
std::string BuiltInEndpointAPIv6() {
    return BuiltInEndpoint("endpointApiV6Prod", "https://api.zandrovia.example/api/v6/", "endpointApiV6Dev",
                           "https://api-dev.zandrovia.example/api/v6/");
}
std::string BuiltInWebsiteURL() {
    return BuiltInEndpoint("websiteUrlProd", "https://zandrovia.example", "websiteUrlDev",
                           "https://dev.zandrovia.example");
}
std::string BuiltInUserImagesURLPath() {
    return BuiltInEndpoint("userImagesUrlPathProd", "https://storage.zandrovia.example/user-images/",
                           "userImagesUrlPathDev", "https://storage.zandrovia.example/user-images-dev/");
}

// Key and initialisation vector are shared with whoever makes the document. Their values are
// secrets: an error names the setting, never its text.
std::vector<uint8_t> HexSetting(const char* key, const char* defaultHex, size_t bytes) {
    // The result has either exactly `bytes` entries or none, so a caller never receives a partly
    // read setting.
    const std::string hex = rt::DeploymentSettings::GetString(key, defaultHex);
    std::vector<uint8_t> out;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // With the exact length checked first, hex[i + 1] is always in range: 16 bytes need 32 digits.
    if (hex.size() == bytes * 2) {
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
            // Stopping here leaves `out` too short, and the size check after the loop reports it
            // and clears the list.
            if (hi < 0 || lo < 0) break;
            // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
            out.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
    }
    if (out.size() != bytes) {
        rt::Debug::LogError(std::string("RemoteConfig: the setting ") + key + " is not " + std::to_string(bytes * 2) +
                            " hexadecimal digits");
        out.clear();
    }
    return out;
}

// Collects member names without their values, which lets the log show a document's shape and not
// its contents. An empty object gives an empty text.
std::string KeyList(const nlohmann::json& object) {
    std::string keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys += (keys.empty() ? "" : ", ") + it.key();
    return keys;
}

}  // namespace

rt::Event<>& RemoteConfig::onConfigsFetched() { return FetchedEvent(); }

bool RemoteConfig::GetUsesProdJSON() { return usesProdJSON; }
// Changes the flag alone. The stored endpoints follow at the next UpdateValues, and the other
// document is read at the next FetchConfigs.
void RemoteConfig::SetUsesProdJSON(bool prod) { usesProdJSON = prod; }
const std::optional<nlohmann::json>& RemoteConfig::GetConfigJSON() { return configJSON; }

// Nothing is converted: the number 1 or the text "true" does not count as a boolean and gives the
// default.
bool RemoteConfig::GetConfigBool(const std::string& key, bool defaultValue) {
    const auto* member = FindMember(key, [](const nlohmann::json& v) { return v.is_boolean(); });
    return member ? member->get<bool>() : defaultValue;
}

// Passing no default lets a caller tell a missing member from a present one, which is how both
// list lookups below use it.
std::optional<std::string> RemoteConfig::GetConfigString(const std::string& key,
                                                         const std::optional<std::string>& defaultValue) {
    const auto* member = FindMember(key, [](const nlohmann::json& v) { return v.is_string(); });
    return member ? std::optional<std::string>(member->get<std::string>()) : defaultValue;
}

// The filter runs AsInt first, so the dereference below always has a value. A per-platform
// 3000000000 does not fit an int and is passed over, and the plain key is tried next.
int RemoteConfig::GetConfigInt(const std::string& key, int defaultValue) {
    const auto* member = FindMember(key, [](const nlohmann::json& v) { return AsInt(v).has_value(); });
    return member ? *AsInt(*member) : defaultValue;
}

std::vector<int> RemoteConfig::GetConfigArrayOfInt(const std::string& key, const std::vector<int>& defaultValue) {
    const auto text = GetConfigString(key, std::nullopt);
    if (!text) return defaultValue;
    const std::string clean = WithoutWhiteSpace(*text);
    // A text of nothing but white space means "not set" and gives the default without an error
    // line.
    if (clean.empty()) return defaultValue;
    try {
        std::vector<int> list;
        // The list is local until all pieces are read, so "10,x" gives the default list and not a
        // list holding just 10.
        for (const auto& piece : SplitAtComma(clean)) list.push_back(ParseListInt(piece));
        return list;
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("Exception: ") + e.what());
        return defaultValue;
    }
}

std::vector<std::string> RemoteConfig::GetConfigArrayOfString(const std::string& key,
                                                              const std::vector<std::string>& defaultValue) {
    const auto text = GetConfigString(key, std::nullopt);
    if (!text) return defaultValue;
    // White space inside a piece goes as well: "New York, Paris" becomes "NewYork" and "Paris".
    // Empty pieces between commas stay in the result.
    const std::string clean = WithoutWhiteSpace(*text);
    if (clean.empty()) return defaultValue;
    return SplitAtComma(clean);
}

// Dropping the document first makes each lookup in UpdateValues fall back to its default. No event
// is raised, so subscribers are not told of this reset.
void RemoteConfig::Init() {
    configJSON.reset();
    UpdateValues();
}

// Fills a local copy and moves it into `values` at the end, so a lookup that throws midway leaves
// the earlier set whole. A new setting needs a member in Values, a line here and a getter.
void RemoteConfig::UpdateValues() {
    Values v;
    v.enableRandomGames = GetConfigBool("enableRandomGames", true);
    v.enableHostingNewGames = GetConfigBool("enableHostingNewGames", true);
    v.enableInAppReviews = GetConfigBool("enableInAppReviews", false);
    v.showForumButton = GetConfigBool("showForumButton", true);
    v.enableForumButtonAutoLogin = GetConfigBool("enableForumButtonAutoLogin", false);
    v.enableSocialLoginGoogle = GetConfigBool("enableSocialLoginGoogle", true);
    v.enableSocialLoginFacebook = GetConfigBool("enableSocialLoginFacebook", true);
    // Dereferencing is fine because the built-in text is always passed as the default, so the
    // lookup cannot come back empty.
    auto text = [](const char* key, const std::string& builtIn) { return *GetConfigString(key, builtIn); };
    v.endpointAPI = text("endpointAPI", BuiltInEndpointAPI());
    v.endpointAPIv6 = text("endpointAPIv6", BuiltInEndpointAPIv6());
    v.websiteURL = text("websiteURL", BuiltInWebsiteURL());
    v.userImagesURLPath = text("userImagesURLPath", BuiltInUserImagesURLPath());
    v.lastUsedBoardDesignIndexDefaultValue = GetConfigInt("lastUsedBoardDesignIndexDefaultValue", 2);
    v.lastUsed3DBoardDesignIndexDefaultValue = GetConfigInt("lastUsed3DBoardDesignIndexDefaultValue", 6);
    v.adsMinSecondsBeforeShowingAd = GetConfigInt("adsMinSecondsBeforeShowingAd", 180);
    v.adsMinInterstitialAdsInterval = GetConfigInt("adsMinInterstitialAdsInterval", 90);
    // The limit is applied here, on the way into `values`: 0 or -5 in the document is stored as 1.
    v.gameStateUpdateIntervalAwaitingJoin = AtLeastOneSecond(GetConfigInt("gameStateUpdateIntervalAwaitingJoin", 4));
    v.gameStateUpdateIntervalInGame = AtLeastOneSecond(GetConfigInt("gameStateUpdateIntervalInGame", 8));
    v.cntTimesNetworkProblemReportedBeforeShowingWarning =
        GetConfigInt("cntTimesNetworkProblemReportedBeforeShowingWarning", 10);
    v.pingIntervalSeconds = AtLeastOneSecond(GetConfigInt("pingIntervalSeconds", 10));
    v.automationTestingNetworkAILevel = GetConfigInt("automationTestingNetworkAILevel", 5);
    v.automationTestingRetardedMovesFrequency = GetConfigInt("automationTestingRetardedMovesFrequency", 20);
    v.automationTestingTimeScale = GetConfigInt("automationTestingTimeScale", 20);
    v.randomGamesEnabledTimerOptions = GetConfigArrayOfInt("randomGamesEnabledTimerOptions", {10, 15});
    values = std::move(v);
}

// The values are updated before the event is raised, so a subscriber that calls the getters sees
// the new settings.
void RemoteConfig::OnConfigsFetched() {
    UpdateValues();
    if (FetchedEvent().SubscriberCount() > 0) FetchedEvent().Raise();
}

// Works in stages: check the envelope, decrypt its data, parse the result, check its shape. A bad
// envelope returns before configJSON is touched, so the earlier document stays; a failure in a
// later stage leaves no document. `values` is not changed in either case.
bool RemoteConfig::ApplyResponse(const std::string& response, bool prod) {
    // Replies of up to four characters, such as "null", are turned down without parsing.
    const auto envelope = response.size() > 4 ? rt::json::Parse(response) : std::nullopt;
    // The order matters: contains must succeed before the member is read, because operator[] on a
    // const JSON object is undefined for a missing key.
    if (!envelope || !envelope->is_object() || envelope->empty() || !envelope->contains("data") ||
        !(*envelope)["data"].is_string()) {
        rt::Debug::LogError("FetchConfigs invalid response");
        return false;
    }

    // The key is 32 bytes and the initialisation vector 16, so their settings must hold 64 and 32
    // hexadecimal digits. HexSetting passes on an empty list for one that does not.
    const std::string decrypted =
        AESEncryption::Decrypt((*envelope)["data"].get<std::string>(),
                               HexSetting("remoteConfigAesKey",
                                          "db549a8ae6881f02e8b7450d5c586f4f2889f4e41707cf81e7160661da616389", 32),
                               HexSetting("remoteConfigAesIv", "d0388cb25f567567566581f94706ebd9", 16));

    // Cleared before parsing, because a parse that throws never reaches the assignment and would
    // leave the earlier document in place.
    configJSON.reset();
    if (!decrypted.empty()) {
        try {
            configJSON = nlohmann::json::parse(decrypted);
        } catch (const std::exception& e) {
            rt::Debug::LogError(std::string("FetchConfigs failed decrypting: ") + e.what());
        }
    }
    // The document's text may hold anything the operator put in it: only its shape is logged.
    if (Game::IsDeveloperMode()) {
        // Comes before the final shape check, so a document about to be turned down is logged as
        // well, with "none" in place of its keys when it is not an object.
        rt::Debug::Log(std::string("remote config fetched from the ") + (prod ? "production" : "development") +
                       " document: " + std::to_string(decrypted.size()) + " bytes, keys: " +
                       (configJSON && configJSON->is_object() ? KeyList(*configJSON) : std::string("none")));
    }
    // Text that parses can still be unusable: "[1]" is no object and "{}" has no members, and both
    // count as a failed fetch.
    if (decrypted.empty() || !configJSON || !configJSON->is_object() || configJSON->empty()) {
        rt::Debug::LogError("FetchConfigs failed decrypting: ");
        configJSON.reset();
        return false;
    }
    return true;
}

rt::Task<bool> RemoteConfig::FetchConfigs() {
    // Copied before the request is awaited, so the URL and the logged document name agree even if
    // the switch is flipped meanwhile.
    const bool prod = usesProdJSON;
    std::string response;
    try {
        const std::string url = prod ? Settings::REMOTE_CONFIG_JSON_URL_PROD() : Settings::REMOTE_CONFIG_JSON_URL_DEV();
        response = co_await ChessUtils::SendRequestAsync(url, "GET", std::nullopt, std::nullopt);
    } catch (const std::exception& e) {
        // A failed request ends here, with the earlier document and values still in use and no
        // event raised.
        rt::Debug::LogError(std::string("FetchConfigs exception: ") + e.what());
        co_return false;
    }

    if (!ApplyResponse(response, prod)) co_return false;
    OnConfigsFetched();
    co_return true;
}

// The getters read the snapshot and never the document, so a newly parsed document shows up only
// after UpdateValues.
bool RemoteConfig::Get_enableRandomGames() { return values.enableRandomGames; }
bool RemoteConfig::Get_enableHostingNewGames() { return values.enableHostingNewGames; }
bool RemoteConfig::Get_enableInAppReviews() { return values.enableInAppReviews; }
bool RemoteConfig::Get_showForumButton() { return values.showForumButton; }
bool RemoteConfig::Get_enableForumButtonAutoLogin() { return values.enableForumButtonAutoLogin; }
bool RemoteConfig::Get_enableSocialLoginGoogle() { return values.enableSocialLoginGoogle; }
bool RemoteConfig::Get_enableSocialLoginFacebook() { return values.enableSocialLoginFacebook; }
// Until the first update the built-in endpoint is worked out on each call and follows the
// production switch at once; afterwards the stored text holds until the next update. The other
// three endpoint getters work the same way.
std::string RemoteConfig::Get_endpointAPI() { return values.endpointAPI ? *values.endpointAPI : BuiltInEndpointAPI(); }
std::string RemoteConfig::Get_endpointAPIv6() {
    return values.endpointAPIv6 ? *values.endpointAPIv6 : BuiltInEndpointAPIv6();
}
std::string RemoteConfig::Get_websiteURL() { return values.websiteURL ? *values.websiteURL : BuiltInWebsiteURL(); }
std::string RemoteConfig::Get_userImagesURLPath() {
    return values.userImagesURLPath ? *values.userImagesURLPath : BuiltInUserImagesURLPath();
}
int RemoteConfig::Get_lastUsedBoardDesignIndexDefaultValue() { return values.lastUsedBoardDesignIndexDefaultValue; }
int RemoteConfig::Get_lastUsed3DBoardDesignIndexDefaultValue() { return values.lastUsed3DBoardDesignIndexDefaultValue; }
int RemoteConfig::Get_adsMinSecondsBeforeShowingAd() { return values.adsMinSecondsBeforeShowingAd; }
int RemoteConfig::Get_adsMinInterstitialAdsInterval() { return values.adsMinInterstitialAdsInterval; }
int RemoteConfig::Get_gameStateUpdateIntervalAwaitingJoin() { return values.gameStateUpdateIntervalAwaitingJoin; }
int RemoteConfig::Get_gameStateUpdateIntervalInGame() { return values.gameStateUpdateIntervalInGame; }
int RemoteConfig::Get_cntTimesNetworkProblemReportedBeforeShowingWarning() {
    return values.cntTimesNetworkProblemReportedBeforeShowingWarning;
}
int RemoteConfig::Get_pingIntervalSeconds() { return values.pingIntervalSeconds; }
int RemoteConfig::Get_automationTestingNetworkAILevel() { return values.automationTestingNetworkAILevel; }
int RemoteConfig::Get_automationTestingRetardedMovesFrequency() {
    return values.automationTestingRetardedMovesFrequency;
}
int RemoteConfig::Get_automationTestingTimeScale() { return values.automationTestingTimeScale; }
// Returns a copy, so a list a caller holds does not change with a later update.
std::vector<int> RemoteConfig::Get_randomGamesEnabledTimerOptions() { return values.randomGamesEnabledTimerOptions; }
