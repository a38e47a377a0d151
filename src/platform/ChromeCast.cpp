// Cast messages: dropped while no cast facility is there, else handed to the sink.
#include "platform/ChromeCast.h"

#include "runtime/Debug.h"

namespace {
std::function<void(const std::string&)> messageSink;
}

void ChromeCast::SendCastMessage(const std::string& message) {
    if (!castAPIAvailable) return;
    if (!messageSink) {
        rt::Debug::LogError("calling SendCastMessage() before Init()?");
        return;
    }
    messageSink(message);
}

void ChromeCast::SetMessageSink(std::function<void(const std::string&)> sink) { messageSink = std::move(sink); }
