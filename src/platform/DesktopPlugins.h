// What the desktop offers in place of each Android plug-in, answering as the plug-in would when
// its service is missing: no ad network, no cast facility, no push service, no store review; the
// share sheet is the clipboard and the file chooser a desktop dialog program.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/Plugins.h"

namespace plugins {

class DesktopAdMob : public AdMobMain {
public:
    static constexpr const char* NO_AD_NETWORK = "no ad network on this platform";
    void Init() override;
    void SetTestDeviceIds(const std::vector<std::string>&) override {}
    void LoadInterstitialAd(const std::string&) override;
    void ShowInterstitialAd() override;
};

class DesktopChromeCast : public ChromeCastMain {
public:
    void InitCastButton(const std::string&, const std::string&) override;
    void SendCastMessage(const std::string&) override {}
};

class DesktopFcm : public FcmMain {
public:
    void Init() override {}
    void CheckForNotifications() override {}
};

class DesktopInAppReviews : public InAppReviewsMain {
public:
    void ShowIfApplicable() override {}
};

class DesktopSharing : public NativeSharingDialogMain {
public:
    void ShareText(const std::string& shareText, bool, const std::string&) override;
};

class DesktopBuildVersion : public BuildVersion {
public:
    int SDK_INT() override { return 0; }
};

// Runs a file-selection program (an argument vector, never a shell) on the worker that calls it and
// hands back a file:// URI; reads back only files it handed out.
class DesktopFileChooser : public SelectFileDialogMain, public std::enable_shared_from_this<DesktopFileChooser> {
public:
    static constexpr std::size_t MAX_CONTENT_BYTES = 5 * 1024 * 1024;

    // The program started; "zenity" unless changed. The chooser exists only when it is found.
    static void SetProgram(const std::string& program);
    static std::string Program();
    static bool ProgramIsFound();

    void StartFileChooserActiviy(rt::JavaContext context, std::shared_ptr<IFileChooserCallback> callback) override;
    std::optional<std::string> GetContentData(rt::JavaContext context, const std::string& uri) override;
    std::optional<std::string> GetContentType(rt::JavaContext context, const std::string& uri) override;

private:
    std::optional<std::string> HandedOutPath(const std::string& uri);
    std::mutex mutex_;
    std::set<std::string> handedOut_;
};

}  // namespace plugins
