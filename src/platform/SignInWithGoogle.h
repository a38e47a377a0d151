// Bridge to the native Google sign-in plug-in. Its callbacks come through a proxy on the plug-in's
// own thread: receivers move their work to the main thread themselves.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Plugins.h"

class SignInWithGoogle {
public:
    using OnAuthTokenReceived = std::function<void(const std::string& idToken)>;
    using OnError = std::function<void(int statusCode, const std::string& errorMessage)>;

    // The proxy handed to the plug-in.
    class StartSignInActivityCallback : public plugins::IStartSignInActivityCallback {
    public:
        StartSignInActivityCallback(OnAuthTokenReceived onToken, OnError onError)
            : onToken_(std::move(onToken)), onError_(std::move(onError)) {}
        void onAuthTokenReceived(const std::string& idToken) override {
            if (onToken_) onToken_(idToken);
        }
        void onError(int statusCode, const std::string& errorMessage) override {
            if (onError_) onError_(statusCode, errorMessage);
        }

    private:
        OnAuthTokenReceived onToken_;
        OnError onError_;
    };

    inline static std::shared_ptr<plugins::SignInWithGoogleMain> ajc;

    // Only the first call takes the class and hands the plug-in the client id.
    static void Init(const std::string& clientId);
    // Whether the platform has the plug-in at all (the desktop has none).
    static bool IsAvailable();
    static void StartSignInActivity(OnAuthTokenReceived onAuthTokenReceivedCallback, OnError onErrorCallback);
    static void ResetState() { ajc.reset(); }

    SignInWithGoogle() = delete;
};
