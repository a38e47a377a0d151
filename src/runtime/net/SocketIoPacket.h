// The two wire formats under a Socket.IO connection: Engine.IO 4 frames and Socket.IO 5 packets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// One WebSocket text frame of Engine.IO: a type digit and its data.
struct EngineIoPacket {
    enum Type : char { OPEN = '0', CLOSE = '1', PING = '2', PONG = '3', MESSAGE = '4', UPGRADE = '5', NOOP = '6' };
    Type type = NOOP;
    std::string data;

    static std::optional<EngineIoPacket> Parse(std::string_view frame);
    static std::string Encode(Type type, std::string_view data = {});
};

// The handshake values of the Engine.IO open packet.
struct EngineIoOpen {
    std::string sid;
    int pingInterval = 25000;  // ms
    int pingTimeout = 20000;   // ms
    int64_t maxPayload = 0;

    static std::optional<EngineIoOpen> Parse(std::string_view json);
};

// One Socket.IO packet, the payload of an Engine.IO message.
struct SocketIoPacket {
    enum Type : int { CONNECT = 0, DISCONNECT = 1, EVENT = 2, ACK = 3, CONNECT_ERROR = 4, BINARY_EVENT = 5, BINARY_ACK = 6 };
    explicit SocketIoPacket(Type t = EVENT) : type(t) {}

    Type type;
    std::string nsp = "/";
    std::optional<int64_t> id;  // acknowledgement id
    nlohmann::json data;        // null when the packet carries none
    int attachments = 0;        // binary frames that follow a BINARY_* packet

    // None for malformed packets, including data of the wrong shape for the type (an event
    // that is not an array starting with its name, for instance).
    static std::optional<SocketIoPacket> Parse(std::string_view payload);
    std::string Encode() const;

    // Puts the binary attachments where the packet's placeholders stand; false when one is missing.
    bool ReconstructAttachments(const std::vector<std::vector<uint8_t>>& buffers);
};

// JSON text that never throws on text that is not valid UTF-8 (it is replaced).
std::string DumpJson(const nlohmann::json& value);

}  // namespace rt
