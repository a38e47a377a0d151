/*
 * Finds the Google sign-in plug-in, gives it the client id and starts a sign-in with a proxy that
 * holds both callbacks. Without a plug-in StartSignInActivity returns and calls neither callback,
 * so IsAvailable is the way to tell beforehand.
 */
#include "platform/SignInWithGoogle.h"

void SignInWithGoogle::Init(const std::string& clientId) {
    // Keeps the client id from being handed over twice; after a failed lookup Init can be tried
    // again.
    if (ajc) return;
    plugins::InstallDesktopPlugins();
    ajc = rt::JavaBridge::Find<plugins::SignInWithGoogleMain>(plugins::SIGNIN_GOOGLE_CLASS);
    if (!ajc) return;
    plugins::LogCall(plugins::SIGNIN_GOOGLE_CLASS, "Init");
    ajc->Init(clientId);
}

bool SignInWithGoogle::IsAvailable() {
    plugins::InstallDesktopPlugins();
    return rt::JavaBridge::Find<plugins::SignInWithGoogleMain>(plugins::SIGNIN_GOOGLE_CLASS) != nullptr;
}

void SignInWithGoogle::StartSignInActivity(OnAuthTokenReceived onAuthTokenReceivedCallback, OnError onErrorCallback) {
    if (!ajc) return;
    plugins::LogCall(plugins::SIGNIN_GOOGLE_CLASS, "StartSignInActivity");
    ajc->StartSignInActivity(rt::JavaBridge::GetApplicationContext(),
                             std::make_shared<StartSignInActivityCallback>(std::move(onAuthTokenReceivedCallback),
                                                                          std::move(onErrorCallback)));
}
