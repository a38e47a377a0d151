// The Engine.IO and Socket.IO wire formats, and the reconnection back-off.
#include <gtest/gtest.h>

#include "runtime/net/SocketIoClient.h"
#include "runtime/net/SocketIoPacket.h"

namespace {

using rt::SocketIoPacket;
using Json = nlohmann::json;

// Feeds literal wire strings to the packet and handshake parsers and compares the fields they
// yield, then encodes packets and compares the text. Two layers meet here: an Engine.IO frame
// gives up its first digit and leaves the rest as a Socket.IO packet with its own type digit,
// namespace, id and JSON. The last test calls the back-off calculation directly and passes in the
// random number, so the result is repeatable.
TEST(SocketIoPacket, ParsesWhatServersSend) {
    struct Case {
        const char* name;
        const char* wire;
        SocketIoPacket::Type type;
        const char* nsp;
        // Digits between the type and the JSON: 27["ping"] is type 2 with id 7, and 312[...] is
        // type 3 with id 12. Empty means no id, which is not the same as id 0.
        std::optional<int64_t> id;
        Json data;
        int attachments;
    };
    const Case cases[] = {
        {"connect acknowledged", R"(0{"sid":"abc"})", SocketIoPacket::CONNECT, "/", {}, Json{{"sid", "abc"}}, 0},
        {"event", R"(2["game:movePlaced",{"move":"e2e4"}])", SocketIoPacket::EVENT, "/", {},
         Json::array({"game:movePlaced", {{"move", "e2e4"}}}), 0},
        {"event asking for an ack", R"(27["ping"])", SocketIoPacket::EVENT, "/", 7, Json::array({"ping"}), 0},
        {"ack with id", R"(312[{"code":0,"success":true}])", SocketIoPacket::ACK, "/", 12,
         Json::array({{{"success", true}, {"code", 0}}}), 0},
        {"other namespace", R"(2/admin,["x"])", SocketIoPacket::EVENT, "/admin", {}, Json::array({"x"}), 0},
        {"namespace and id", R"(3/admin,5[])", SocketIoPacket::ACK, "/admin", 5, Json::array(), 0},
        {"connect refused", R"(4{"message":"invalid authToken"})", SocketIoPacket::CONNECT_ERROR, "/", {},
         Json{{"message", "invalid authToken"}}, 0},
        {"server disconnect", "1", SocketIoPacket::DISCONNECT, "/", {}, nullptr, 0},
        {"binary event", R"(51-["file",{"_placeholder":true,"num":0}])", SocketIoPacket::BINARY_EVENT, "/", {},
         Json::array({"file", {{"_placeholder", true}, {"num", 0}}}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = SocketIoPacket::Parse(c.wire);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->nsp, c.nsp);
        EXPECT_EQ(p->id, c.id);
        EXPECT_EQ(p->data, c.data);
        EXPECT_EQ(p->attachments, c.attachments);
        // Holds only for compact wires with object keys in alphabetical order, because
        // nlohmann::json keeps keys sorted: code stands before success in the ack, though the
        // expected value lists them the other way round.
        EXPECT_EQ(p->Encode(), c.wire);
    }
}

TEST(SocketIoPacket, RefusesMalformedPackets) {
    // Refused here: a missing or unknown type, an event without an array that starts with a
    // string, an ack without an id, unclosed JSON, a binary event without count and dash, a
    // connect whose data is a string, an error without data. A very long id must be refused too,
    // not wrapped into another number.
    for (const char* wire : {"", "9", "x", "2", R"(2{"a":1})", "2[1]", "2[]", "3[]", R"(3{"a":1})", "2[\"x\"",
                             "5[\"x\"]", "5x-[\"x\"]", R"(0"sid")", "4", "2999999999999999999[\"x\"]"}) {
        SCOPED_TRACE(wire);
        EXPECT_FALSE(SocketIoPacket::Parse(wire).has_value());
    }
}

// Found by fuzzing: the JSON reader stopped at a NUL byte and ignored what followed, and data
// that is no object, array or string after an id ("10 2") encoded as another id ("102"). Such
// packets are malformed; every packet read encodes to text that reads back to it.
TEST(SocketIoPacket, RefusesDataAfterANulAndBareValuesThatAnIdWouldSwallow) {
    // The lengths are spelled out because a string built from a bare literal ends at its first
    // NUL, which would drop the very bytes under test: 40{} plus its NUL is 5.
    const std::string wires[] = {std::string("10\r2\0x%439}1", 13), std::string("42[\"ev\"]\0garbage", 15),
                                 "10 2", "1 true", "2 null", "43 7", std::string("40{}\0", 5)};
    for (const std::string& wire : wires) {
        SCOPED_TRACE(wire);
        EXPECT_FALSE(SocketIoPacket::Parse(wire).has_value());
    }
    // These must still pass: where there is data, it opens with a quote, bracket or brace and
    // cannot run into the digits of an id.
    for (const char* wire : {"1", "10\"bye\"", "1/admin,", "31[1]", R"(4{"message":"no"})", "4\"old\""}) {
        SCOPED_TRACE(wire);
        auto packet = SocketIoPacket::Parse(wire);
        ASSERT_TRUE(packet.has_value());
        auto again = SocketIoPacket::Parse(packet->Encode());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->type, packet->type);
        EXPECT_EQ(again->id, packet->id);
        EXPECT_EQ(again->data, packet->data);
    }
    EXPECT_FALSE(rt::EngineIoOpen::Parse(std::string("{\"sid\":\"a\"}\0x", 14)).has_value());
}

TEST(SocketIoPacket, EncodesEmitsAndAuth) {
    SocketIoPacket connect(SocketIoPacket::CONNECT);
    EXPECT_EQ(connect.Encode(), "0");
    connect.data = Json{{"authToken", "t\"1"}};
    EXPECT_EQ(connect.Encode(), R"(0{"authToken":"t\"1"})");

    // Arguments that are JSON text travel as strings, not as nested objects.
    SocketIoPacket emit;
    emit.id = 3;
    emit.data = Json::array({"game:joinRoom", R"({"platform":0})", "uuid-1"});
    EXPECT_EQ(emit.Encode(), R"(23["game:joinRoom","{\"platform\":0}","uuid-1"])");

    // Text that is not UTF-8 is replaced rather than thrown on.
    SocketIoPacket bad;
    bad.data = Json::array({"chat", std::string("\xff\xfe")});
    EXPECT_NO_THROW(bad.Encode());
}

TEST(SocketIoPacket, PutsBinaryAttachmentsInPlace) {
    // Each placeholder picks its buffer by num, not by where it stands: the first one here has num
    // 1 and gets the second buffer, {3}.
    auto p = SocketIoPacket::Parse(R"(52-["file",{"_placeholder":true,"num":1},{"x":{"_placeholder":true,"num":0}}])");
    ASSERT_TRUE(p.has_value());
    // Tried on a copy, since one buffer for two placeholders must fail and p is needed untouched
    // for the full call.
    EXPECT_FALSE(SocketIoPacket(*p).ReconstructAttachments({{1, 2}}));
    ASSERT_TRUE(p->ReconstructAttachments({{1, 2}, {3}}));
    EXPECT_EQ(p->type, SocketIoPacket::EVENT);
    EXPECT_EQ(p->data[1].get_binary(), (std::vector<uint8_t>{3}));
    EXPECT_EQ(p->data[2]["x"].get_binary(), (std::vector<uint8_t>{1, 2}));
}

TEST(EngineIo, FramesAndOpenHandshake) {
    auto ping = rt::EngineIoPacket::Parse("2");
    ASSERT_TRUE(ping.has_value());
    EXPECT_EQ(ping->type, rt::EngineIoPacket::PING);
    auto msg = rt::EngineIoPacket::Parse(R"(42["a"])");
    ASSERT_TRUE(msg.has_value());
    EXPECT_EQ(msg->type, rt::EngineIoPacket::MESSAGE);
    EXPECT_EQ(msg->data, R"(2["a"])");
    EXPECT_FALSE(rt::EngineIoPacket::Parse("").has_value());
    EXPECT_FALSE(rt::EngineIoPacket::Parse("7").has_value());

    auto open = rt::EngineIoOpen::Parse(R"({"sid":"s1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})");
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->sid, "s1");
    EXPECT_EQ(open->pingInterval, 300);
    EXPECT_EQ(open->pingTimeout, 200);
    EXPECT_EQ(open->maxPayload, 1000000);
    for (const char* bad : {"", "[]", R"({"sid":"s"})", R"({"sid":1,"pingInterval":1,"pingTimeout":1})",
                            R"({"sid":"s","pingInterval":0,"pingTimeout":1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rt::EngineIoOpen::Parse(bad).has_value());
    }
}

TEST(SocketIoBackoff, RandomisedWithinTheConfiguredBounds) {
    rt::SocketIoOptions o;
    o.reconnectionDelayMs = 3000;
    o.reconnectionDelayMaxMs = 5000;
    o.randomizationFactor = 0.5;
    struct Case { int attempt; double random; int expected; };
    // For attempt 1, 0.125 * 0.5 * 3000 = 187.5, cut to 187 and added, gives 3187. At 0.875 the
    // deviation is taken off instead and the result raised to the 3000 minimum, so the random
    // number decides direction as well as size. Attempt 2 already reaches the 5000 cap.
    const Case cases[] = {{1, 0.0, 3000}, {1, 0.125, 3187}, {1, 0.9375, 4406}, {1, 0.875, 3000}, {2, 0.9375, 5000}, {5, 0.0, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attempt << " " << c.random);
        EXPECT_EQ(rt::SocketIoClient::ReconnectDelayMs(o, c.attempt, c.random), c.expected);
    }
    // High attempts matter because doubling in int would overflow: 3000 doubled 20 times passes
    // 2^31.
    for (int attempt = 1; attempt < 40; ++attempt)
        for (double r = 0; r < 1; r += 0.03) {
            int d = rt::SocketIoClient::ReconnectDelayMs(o, attempt, r);
            EXPECT_GE(d, 3000);
            EXPECT_LE(d, 5000);
        }
}

}  // namespace
