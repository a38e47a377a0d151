/*
 * Carries messages between the game and the cast plug-in. Init registers OnMessage as the receiver
 * and finds the plug-in; its "OnInitialized" answer then decides whether casting is available, and
 * SendCastMessage drops messages until it is. Connection changes and incoming messages arrive
 * through OnMessage, which updates the shared flags and calls whichever callbacks are set.
 */
#include "platform/ChromeCast.h"

#include "platform/Analytics.h"
#include "platform/BridgeReceiver.h"
#include "runtime/Debug.h"

namespace {
// Stands in for the plug-in and passes each sent message to a function. That function is called
// without a test, so it must not be empty; SetMessageSink sees to that.
class SinkPlugin : public plugins::ChromeCastMain {
public:
    explicit SinkPlugin(std::function<void(const std::string&)> sink) : sink_(std::move(sink)) {}
    void InitCastButton(const std::string&, const std::string&) override {}
    void SendCastMessage(const std::string& message) override { sink_(message); }

private:
    std::function<void(const std::string&)> sink_;
};
}  // namespace

void ChromeCast::Init(const std::string& receiverAppId, const std::string& receiverCustomNamespace) {
    plugins::InstallDesktopPlugins();
    BridgeReceiver::Ensure("ChromeCast", &ChromeCast::OnMessage);
    // A plug-in already set, such as a sink, is kept.
    if (!ajc) ajc = rt::JavaBridge::Find<plugins::ChromeCastMain>(plugins::CHROMECAST_CLASS);
    if (!ajc) return;
    plugins::LogCall(plugins::CHROMECAST_CLASS, "InitCastButton");
    ajc->InitCastButton(receiverAppId, receiverCustomNamespace);
}

void ChromeCast::SendCastMessage(const std::string& message) {
    // Tests availability, not isConnected, so messages are handed on even while no receiver is
    // connected.
    if (!castAPIAvailable) return;
    if (!ajc) {
        rt::Debug::LogError("calling SendCastMessage() before Init()?");
        return;
    }
    plugins::LogCall(plugins::CHROMECAST_CLASS, "SendCastMessage");
    ajc->SendCastMessage(message);
}

void ChromeCast::OnMessage(const std::string& method, const std::string& argument) {
    if (method == "OnInitialized") {
        // Only "1" enables sending. "0" disables it silently, while "-1" and any other text
        // disable it and are logged.
        castAPIAvailable = argument == "1";
        if (argument == "-1") Analytics::LogEvent("chromecast error", "got -1");
        else if (argument != "1" && argument != "0") Analytics::LogEvent("chromecast error", "got exception: " + argument);
    } else if (method == "OnApplicationConnected") {
        // Set before the callback, so that code run from it already sees the connection.
        isConnected = true;
        if (onApplicationConnected) onApplicationConnected();
    } else if (method == "OnApplicationDisconnected") {
        isConnected = false;
        if (onApplicationDisconnected) onApplicationDisconnected();
    } else if (method == "OnCastStateChanged") {
        if (onCastStateChanged) onCastStateChanged(argument);
    } else if (method == "OnMessageReceived") {
        if (onMessageReceived) onMessageReceived(argument);
    } else {
        rt::Debug::LogWarning("ChromeCast: unknown message " + method);
    }
}

void ChromeCast::SetMessageSink(std::function<void(const std::string&)> sink) {
    // An empty function clears the plug-in, and the next Init looks it up again. Availability is
    // unchanged, so a sink receives messages only once that flag is set.
    ajc = sink ? std::make_shared<SinkPlugin>(std::move(sink)) : nullptr;
}

void ChromeCast::ResetState() {
    ajc.reset();
    isConnected = false;
    castAPIAvailable = false;
    onApplicationConnected = {};
    onApplicationDisconnected = {};
    onCastStateChanged = {};
    onMessageReceived = {};
}
