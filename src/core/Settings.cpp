// Built-in settings: the service identifiers come from the deployment settings, with these defaults.
#include "core/Settings.h"

#include "runtime/DeploymentSettings.h"

namespace {

std::string Deployment(const char* key, const char* defaultValue) {
    return rt::DeploymentSettings::GetString(key, defaultValue);
}

}  // namespace

std::string Settings::CHROMECAST_RECEIVER_APPID() { return Deployment("chromecastReceiverAppId", "28D83EC1"); }

std::string Settings::REMOTE_CONFIG_JSON_URL_DEV() {
    return Deployment("remoteConfigJsonUrlDev", "https://storage.zandrovia.example/content/rc-dev.json");
}

std::string Settings::REMOTE_CONFIG_JSON_URL_PROD() {
    return Deployment("remoteConfigJsonUrlProd", "https://storage.zandrovia.example/content/rc-prod.json");
}

std::string Settings::GOOGLE_ANALYTICS_ID() { return Deployment("googleAnalyticsId", "G-ZNDRV0CHSS"); }

std::string Settings::RATE_US_LINK_APPLE() {
    return Deployment("rateUsLinkApple", "https://apps.apple.com/app/id0000000000");
}

std::string Settings::RATE_US_LINK_GOOGLE() {
    return Deployment("rateUsLinkGoogle", "https://play.google.com/store/apps/details?id=com.quelsan.chess");
}

std::string Settings::RATE_US_LINK_HUAWEI() {
    return Deployment("rateUsLinkHuawei", "https://appgallery.huawei.com/app/C000000000");
}

std::string Settings::FORUM_URL() { return Deployment("forumUrl", "https://forum.zandrovia.example"); }

// Ids keep the order of the setting, and repeated ids stay in the list. A text without any id
// gives an empty list.
std::vector<std::string> Settings::ADMOB_TEST_DEVICE_IDS() {
    // One setting holds the four ids, separated by commas.
    const std::string text = Deployment("admobTestDeviceIds",
                                        "BF5F97E0E316B7DA26845D56E833260A,04E5E2719578F0DB2610C88E53D47B25,"
                                        "983312B05F73918511AF3E458F62B96A,0759E91DE5ABB6932B69E4762E063C35");
    std::vector<std::string> ids;
    size_t start = 0;
    // The test is <= so that a start equal to the length still gets a pass: after a trailing
    // comma, substr at that position is valid and gives an empty piece, which is dropped. With
    // "A,,B" the first pass finds the comma at 1 and keeps "A", the second finds the comma at 2
    // and drops the empty piece, and the third starts at 3, finds no comma, keeps "B" and breaks.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        // The last piece has no comma after it, so npos as the length takes the rest of the text.
        // Nothing is trimmed: a space after a comma becomes part of the next id.
        const std::string id = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!id.empty()) ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string Settings::ADMOB_ENDGAME_ADUNIT_ID_ANDROID_PROD() {
    return Deployment("admobEndgameAdunitIdAndroidProd", "ca-app-pub-0000000000000000/0000000000");
}

std::string Settings::SIGNIN_WITH_GOOGLE_CLIENT_ID() {
    return Deployment("signinWithGoogleClientId", "000000000000-zandrovia.apps.googleusercontent.com");
}

std::string Settings::PRODUCT_WEB_DOMAIN() { return Deployment("productWebDomain", "zandrovia.example"); }

int Settings::DEVELOPER_MODE_ACCESS_NUMBER() {
    // No built-in number: a deployment that wants developer mode sets its own.
    const int number = rt::DeploymentSettings::GetInt("developerModeAccessNumber", 0);
    // Only numbers written with exactly six digits pass, so 100000 and 999999 are accepted, while
    // 99999, 1000000 and negative values turn into 0. A code with a leading zero can't be used,
    // because as an integer it falls below 100000.
    return number >= 100000 && number <= 999999 ? number : 0;
}

std::string Settings::DEVELOPER_MODE_EMAIL() { return rt::DeploymentSettings::GetString("developerModeEmail", ""); }
