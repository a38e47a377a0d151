// Engine.IO 4 and Socket.IO 5 encoding; malformed input comes back as none.
#include "runtime/net/SocketIoPacket.h"

#include <cctype>

namespace rt {

// Turns received text into checked packets and packets back into text, in two layers.
// EngineIoPacket::Parse takes off the outer type digit and SocketIoPacket::Parse reads what a
// message carries: the frame 42["hi",1] becomes a MESSAGE with data 2["hi",1], then an EVENT with
// data ["hi",1]. A binary packet is complete only after ReconstructAttachments has put its buffers
// into the parsed data. No state is kept between calls.
std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The enumerators are the characters '0' to '6' themselves, so the range check is what makes the
// cast valid.
std::optional<EngineIoPacket> EngineIoPacket::Parse(std::string_view frame) {
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
    return EngineIoPacket{static_cast<Type>(frame[0]), std::string(frame.substr(1))};
}

std::string EngineIoPacket::Encode(Type type, std::string_view data) {
    std::string out;
    out.reserve(data.size() + 1);
    out += static_cast<char>(type);
    out += data;
    return out;
}

std::optional<EngineIoOpen> EngineIoOpen::Parse(std::string_view json) {
    if (json.find('\0') != std::string_view::npos) return std::nullopt;
    // With exceptions off, bad text yields a discarded value, which is not an object either, so
    // the next check covers both cases.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    EngineIoOpen open;
    auto sid = doc.find("sid");
    auto interval = doc.find("pingInterval");
    auto timeout = doc.find("pingTimeout");
    if (sid == doc.end() || !sid->is_string()) return std::nullopt;
    if (interval == doc.end() || !interval->is_number_integer()) return std::nullopt;
    if (timeout == doc.end() || !timeout->is_number_integer()) return std::nullopt;
    open.sid = sid->get<std::string>();
    open.pingInterval = interval->get<int>();
    open.pingTimeout = timeout->get<int>();
    if (open.pingInterval <= 0 || open.pingTimeout <= 0) return std::nullopt;
    // Optional, unlike the three values above: when it is missing or not an integer, maxPayload
    // stays 0 and the handshake still succeeds.
    if (auto max = doc.find("maxPayload"); max != doc.end() && max->is_number_integer())
        open.maxPayload = max->get<int64_t>();
    return open;
}

// Reads left to right with i as the cursor: type, attachment count, namespace, id, data. Each part
// after the type may be absent, except the count of a binary packet.
std::optional<SocketIoPacket> SocketIoPacket::Parse(std::string_view s) {
    if (s.empty() || s[0] < '0' || s[0] > '6') return std::nullopt;
    SocketIoPacket p;
    p.type = static_cast<Type>(s[0] - '0');
    size_t i = 1;
    if (p.type == BINARY_EVENT || p.type == BINARY_ACK) {
        size_t start = i;
        int64_t n = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            n = n * 10 + (s[i] - '0');
            // Checked at every digit, so a long run of digits cannot overflow n; 1000 itself still
            // passes.
            if (n > 1000) return std::nullopt;
            ++i;
        }
        if (i == start || i >= s.size() || s[i] != '-') return std::nullopt;
        p.attachments = static_cast<int>(n);
        ++i;
    }
    // A namespace runs up to the comma; without one it takes the whole rest, so 0/admin is a
    // CONNECT to "/admin" with no data.
    if (i < s.size() && s[i] == '/') {
        size_t comma = s.find(',', i);
        if (comma == std::string_view::npos) {
            p.nsp = std::string(s.substr(i));
            i = s.size();
        } else {
            p.nsp = std::string(s.substr(i, comma - i));
            i = comma + 1;
        }
    }
    // In 213["a"] the 2 is the type and 13 the id; the bracket ends the digits.
    if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        int64_t id = 0;
        size_t digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            // Fifteen digits always fit in int64_t.
            if (++digits > 15) return std::nullopt;
            id = id * 10 + (s[i] - '0');
            ++i;
        }
        p.id = id;
    }
    if (i < s.size()) {
        // The JSON reader would stop at a NUL and take what came before.
        if (s.find('\0', i) != std::string_view::npos) return std::nullopt;
        p.data = nlohmann::json::parse(s.substr(i), nullptr, false);
        if (p.data.is_discarded()) return std::nullopt;
        // Socket.IO carries objects, arrays and strings; a bare number after an id could not be
        // told from more digits of the id.
        if (!p.data.is_object() && !p.data.is_array() && !p.data.is_string()) return std::nullopt;
    }
    switch (p.type) {
        case CONNECT:
            if (!p.data.is_null() && !p.data.is_object()) return std::nullopt;
            break;
        case DISCONNECT:
            break;
        case EVENT:
        case BINARY_EVENT:
            // The order matters: data[0] may be read only once data is known to be a non-empty
            // array.
            if (!p.data.is_array() || p.data.empty() || !p.data[0].is_string()) return std::nullopt;
            break;
        case ACK:
        case BINARY_ACK:
            if (!p.id || !p.data.is_array()) return std::nullopt;
            break;
        case CONNECT_ERROR:
            // An object with "message" from Socket.IO 3 on; older servers send a plain string.
            if (!p.data.is_object() && !p.data.is_string()) return std::nullopt;
            break;
    }
    return p;
}

// Writes the parts in the order Parse reads them. The default namespace is left out, so an EVENT
// with id 13 and data ["a"] gives 213["a"].
std::string SocketIoPacket::Encode() const {
    std::string out(1, static_cast<char>('0' + type));
    if (type == BINARY_EVENT || type == BINARY_ACK) out += std::to_string(attachments) + "-";
    if (nsp != "/") out += nsp + ",";
    if (id) out += std::to_string(*id);
    if (!data.is_null()) out += DumpJson(data);
    return out;
}

namespace {

// Walks the tree depth first and stops at the first bad placeholder. Those before it are already
// replaced by then, so after false the data may be half changed.
bool Replace(nlohmann::json& node, const std::vector<std::vector<uint8_t>>& buffers) {
    if (node.is_object()) {
        auto placeholder = node.find("_placeholder");
        if (placeholder != node.end() && placeholder->is_boolean() && placeholder->get<bool>()) {
            auto num = node.find("num");
            // The parser stores -1 as a signed number, so it is refused here before the conversion
            // to size_t. With two buffers, num may be 0 or 1.
            if (num == node.end() || !num->is_number_unsigned() || num->get<size_t>() >= buffers.size()) return false;
            // This overwrites the object that placeholder and num point into; neither may be used
            // afterwards.
            node = nlohmann::json::binary(buffers[num->get<size_t>()]);
            return true;
        }
        for (auto& [key, value] : node.items())
            if (!Replace(value, buffers)) return false;
    } else if (node.is_array()) {
        for (auto& value : node)
            if (!Replace(value, buffers)) return false;
    }
    return true;
}

}  // namespace

bool SocketIoPacket::ReconstructAttachments(const std::vector<std::vector<uint8_t>>& buffers) {
    // Too many buffers fail as well as too few.
    if (static_cast<int>(buffers.size()) != attachments) return false;
    if (!Replace(data, buffers)) return false;
    // Meant for the two binary types only: whatever is not BINARY_EVENT becomes ACK.
    type = type == BINARY_EVENT ? EVENT : ACK;
    attachments = 0;
    return true;
}

}  // namespace rt
