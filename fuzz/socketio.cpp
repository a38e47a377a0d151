// Engine.IO frames and Socket.IO packets as a server sends them: every packet that parses is
// encoded as text that parses to the same packet.
#include <string>

#include "FuzzCheck.h"
#include "runtime/net/SocketIoPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    if (auto engineIo = rt::EngineIoPacket::Parse(frame)) {
        const std::string encoded = rt::EngineIoPacket::Encode(engineIo->type, engineIo->data);
        auto again = rt::EngineIoPacket::Parse(encoded);
        FUZZ_CHECK(again && again->type == engineIo->type && again->data == engineIo->data);
        if (engineIo->type == rt::EngineIoPacket::OPEN) rt::EngineIoOpen::Parse(engineIo->data);
    }
    auto packet = rt::SocketIoPacket::Parse(frame);
    if (!packet) return 0;
    FUZZ_CHECK(packet->attachments >= 0);
    const std::string encoded = packet->Encode();
    auto again = rt::SocketIoPacket::Parse(encoded);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->type == packet->type && again->nsp == packet->nsp && again->id == packet->id);
    FUZZ_CHECK(again->attachments == packet->attachments);
    FUZZ_CHECK(rt::DumpJson(again->data) == rt::DumpJson(packet->data));
    return 0;
}
