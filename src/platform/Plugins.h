// The Android plug-ins as the bridges see them: one interface per Java class, whose methods are
// that class's static methods with the same names and argument forms. Desktop implementations
// live in DesktopPlugins; tests register fakes through rt::JavaBridge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/JavaBridge.h"

namespace plugins {

inline constexpr const char* ADMOB_CLASS = "com.quelsan.gelvo_admob.Main";
inline constexpr const char* CHROMECAST_CLASS = "com.quelsan.gelvo_chromecast_android.Main";
inline constexpr const char* FCM_CLASS = "com.quelsan.gelvo_fcm_android.Main";
inline constexpr const char* INAPP_REVIEWS_CLASS = "com.quelsan.gelvo_googleplay_inapp_reviews.Main";
inline constexpr const char* NATIVE_SHARING_CLASS = "com.quelsan.gelvo_native_sharing_dialog.Main";
inline constexpr const char* SELECT_FILE_CLASS = "com.quelsan.selectfiledialog.Main";
inline constexpr const char* SIGNIN_GOOGLE_CLASS = "com.quelsan.signinwithgoogle.Main";
inline constexpr const char* BUILD_VERSION_CLASS = "android.os.Build$VERSION";

// Answers by message to the scene object "AdMob".
class AdMobMain {
public:
    virtual ~AdMobMain() = default;
    virtual void Init() = 0;
    virtual void SetTestDeviceIds(const std::vector<std::string>& testDeviceIds) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd() = 0;
};

// Answers by message to the scene object "ChromeCast".
class ChromeCastMain {
public:
    virtual ~ChromeCastMain() = default;
    virtual void InitCastButton(const std::string& receiverAppId, const std::string& receiverCustomNamespace) = 0;
    virtual void SendCastMessage(const std::string& message) = 0;
};

// Answers by message to the scene object "FCM".
class FcmMain {
public:
    virtual ~FcmMain() = default;
    virtual void Init() = 0;
    virtual void CheckForNotifications() = 0;
};

class InAppReviewsMain {
public:
    virtual ~InAppReviewsMain() = default;
    virtual void ShowIfApplicable() = 0;
};

class NativeSharingDialogMain {
public:
    virtual ~NativeSharingDialogMain() = default;
    // The Java side takes the bool boxed.
    virtual void ShareText(const std::string& shareText, bool showShareDialog, const std::string& shareDialogBoxText) = 0;
};

// com.quelsan.selectfiledialog.IFileChooserCallback, called on the plug-in's own thread.
class IFileChooserCallback {
public:
    virtual ~IFileChooserCallback() = default;
    virtual void onFileSelected(const std::string& selectedContentURI) = 0;
};

class SelectFileDialogMain {
public:
    virtual ~SelectFileDialogMain() = default;
    virtual void StartFileChooserActiviy(rt::JavaContext context, std::shared_ptr<IFileChooserCallback> callback) = 0;
    // Java strings may be null: none.
    virtual std::optional<std::string> GetContentData(rt::JavaContext context, const std::string& uri) = 0;
    virtual std::optional<std::string> GetContentType(rt::JavaContext context, const std::string& uri) = 0;
};

// com.quelsan.signinwithgoogle.IStartSignInActivityCallback, called on the plug-in's own thread.
class IStartSignInActivityCallback {
public:
    virtual ~IStartSignInActivityCallback() = default;
    virtual void onAuthTokenReceived(const std::string& idToken) = 0;
    virtual void onError(int statusCode, const std::string& errorMessage) = 0;
};

class SignInWithGoogleMain {
public:
    virtual ~SignInWithGoogleMain() = default;
    virtual void Init(const std::string& clientId) = 0;
    virtual void StartSignInActivity(rt::JavaContext context, std::shared_ptr<IStartSignInActivityCallback> callback) = 0;
};

// The platform class android.os.Build$VERSION: its static int field.
class BuildVersion {
public:
    virtual ~BuildVersion() = default;
    virtual int SDK_INT() = 0;
};

// Logs a bridge's call in developer mode: class and method only, never an argument (tokens,
// sign-in addresses, client ids and shared text pass through here).
void LogCall(const char* javaClass, const char* method);

// Registers the desktop implementations as the defaults of every class (once per process).
void InstallDesktopPlugins();

}  // namespace plugins
