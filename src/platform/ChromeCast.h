// The cast bridge, as far as the game model uses it so far: whether a receiver is connected,
// and one JSON message for it. The plug-in behind it joins later; until then messages go to a
// replaceable sink (a desktop stand-in, or a test's fake receiver).
#pragma once

#include <functional>
#include <string>

class ChromeCast {
public:
    // A receiver application is connected.
    inline static bool isConnected = false;
    // The plug-in has reported the cast facility available.
    inline static bool castAPIAvailable = false;

    // Nothing while the facility is not available; otherwise the text goes to the sink.
    static void SendCastMessage(const std::string& message);
    static void SetMessageSink(std::function<void(const std::string&)> sink);

    ChromeCast() = delete;
};
