// Built-in constants: clock options, limits, transition speed, text colours, and the
// identifiers that tie the app to its services (those come from the deployment settings).
#pragma once

#include <array>
#include <string>
#include <vector>

class Settings {
public:
    struct Color {
        float r, g, b, a;
        friend bool operator==(const Color&, const Color&) = default;
    };

    static constexpr int SHOW_MOVES_HISTORY_DEFAULT_VALUE = 0;
    static constexpr const char* CHROMECAST_RECEIVER_CUSTOM_NAMESPACE = "urn:x-cast:com.quelsan.chess";

    // Minutes per player; 0 = no clock.
    static constexpr std::array<int, 11> INITIAL_TIMER_OPTIONS{0, 1, 3, 5, 7, 10, 15, 30, 45, 60, 180};
    // Seconds added per move.
    static constexpr std::array<int, 18> INCREMENT_TIMER_OPTIONS{0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                                 9, 10, 15, 20, 30, 45, 60, 120, 180};
    static constexpr int MAX_PUZZLE_LEVEL = 4;
    static constexpr float SCENE_TRANSITION_SPEED = 0.5f;
    static constexpr int GAME_CODE_LENGTH = 6;

    static constexpr Color COLOR_OVERLAY_TEXT_NORMAL{0.7764706f, 0.7568628f, 0.7215686f, 1.0f};
    static constexpr Color COLOR_OVERLAY_TEXT_ERROR{0.7641510f, 0.3431073f, 0.2991723f, 1.0f};
    static constexpr Color COLOR_BUTTON_TEXT_SELECTED{1.0f, 0.7098039f, 0.0f, 1.0f};
    static constexpr Color COLOR_BUTTON_TEXT_NOT_SELECTED = COLOR_OVERLAY_TEXT_NORMAL;

    static constexpr int RANDOM_GAMES_DEFAULT_TIMER_MINUTES = 10;

    // Deployment values: whoever operates the service sets them in the deployment settings;
    // each has a built-in default. They are read on every call, so an override applies at once.
    static std::string CHROMECAST_RECEIVER_APPID();
    static std::string REMOTE_CONFIG_JSON_URL_DEV();
    static std::string REMOTE_CONFIG_JSON_URL_PROD();
    static std::string GOOGLE_ANALYTICS_ID();
    static std::string RATE_US_LINK_APPLE();
    static std::string RATE_US_LINK_GOOGLE();
    static std::string RATE_US_LINK_HUAWEI();
    static std::string FORUM_URL();
    static std::vector<std::string> ADMOB_TEST_DEVICE_IDS();
    static std::string ADMOB_ENDGAME_ADUNIT_ID_ANDROID_PROD();
    static std::string SIGNIN_WITH_GOOGLE_CLIENT_ID();
    // The product's own web domain: links to it carry the user's language.
    static std::string PRODUCT_WEB_DOMAIN();
    // The six-digit number that switches developer mode on; 0 (unset) means it cannot be.
    static int DEVELOPER_MODE_ACCESS_NUMBER();
    // The e-mail address whose sign-in switches developer mode on; "" (unset) matches nothing.
    static std::string DEVELOPER_MODE_EMAIL();

    Settings() = delete;
};
