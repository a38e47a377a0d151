// Process-wide application state.
#include "core/Game.h"

namespace {
Game::Platform platform = Game::Platform::OTHER;
bool isDeveloperMode = false;
}  // namespace

Game::Platform Game::GetPlatform() { return platform; }
void Game::SetPlatform(Platform p) { platform = p; }
bool Game::IsDeveloperMode() { return isDeveloperMode; }
void Game::SetDeveloperMode(bool developerMode) { isDeveloperMode = developerMode; }

const char* ToString(Game::Platform p) {
    switch (p) {
        case Game::Platform::ANDROID_MOBILE: return "ANDROID_MOBILE";
        case Game::Platform::ANDROID_TV: return "ANDROID_TV";
        case Game::Platform::AMAZON_MOBILE: return "AMAZON_MOBILE";
        case Game::Platform::AMAZON_TV: return "AMAZON_TV";
        case Game::Platform::IOS: return "IOS";
        case Game::Platform::TVOS: return "TVOS";
        case Game::Platform::OTHER: return "OTHER";
        case Game::Platform::HUAWEI_MOBILE: return "HUAWEI_MOBILE";
        case Game::Platform::OCULUS_WINDOWS: return "OCULUS_WINDOWS";
        case Game::Platform::WEBSITE: return "WEBSITE";
        case Game::Platform::OCULUS_ANDROID: return "OCULUS_ANDROID";
    }
    return "";
}
