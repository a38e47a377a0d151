/*
 * Asks the platform's version class for its API level and keeps it, or 0 when none is found.
 */
#include "platform/AndroidVersion.h"

#include "platform/Plugins.h"

void AndroidVersion::Init() {
    plugins::InstallDesktopPlugins();
    auto version = rt::JavaBridge::Find<plugins::BuildVersion>(plugins::BUILD_VERSION_CLASS);
    plugins::LogCall(plugins::BUILD_VERSION_CLASS, "SDK_INT");
    SDK_INT = version ? version->SDK_INT() : 0;
}
