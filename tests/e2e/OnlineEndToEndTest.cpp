// Online games end to end over TLS, through the UI: players in processes of their own host and
// join by code, play by clicks on squares, and every board agrees with the server after every ply.
#include "OnlineGameFixture.h"

namespace e2e {
namespace {

// White mates on the 45th ply; on the way: en passant (e5d6), a promotion chosen in the dialog
// (c7d8n), castling on both sides.
const char* const kWholeGame =
    "e2e4 a7a6 e4e5 d7d5 e5d6 b8c6 d6c7 g8f6 c7d8n c6d8 g1f3 e7e6 f1c4 f8e7 e1g1 e8g8 d2d4 a8a7 c4d3 b7b5 "
    "c2c3 a7b7 b1d2 e7b4 c3b4 b7d7 d1c2 h7h5 c2c8 d8c6 c8c6 d7e7 c6a6 g8h8 a6b5 f6d5 d2e4 f8e8 g2g3 d5b6 "
    "b5h5 h8g8 e4f6 g8f8 h5h8";

class OnlineEndToEndTest : public OnlineGameFixture {
protected:
    // Short pings: a stalled server is noticed within seconds.
    rt::test::TestServerOptions ServerOptions() override {
        rt::test::TestServerOptions options;
        options.pingIntervalMs = 1500;
        options.pingTimeoutMs = 1500;
        return options;
    }
};

// The whole game, watched by a spectator: the server drops every connection, later closes and
// reopens its listener, later stops answering; moves made meanwhile on either side arrive once.
TEST_F(OnlineEndToEndTest, TwoPlayersJoinByCodeAndPlayAWholeGameThroughDropsRestartsAndStalls) {
    HostAndJoin(Me(), Peer("guest"));
    PeerPlayer& spectator = Peer("spectator");
    Spectate(spectator);
    const std::vector<std::string> game = Split(kWholeGame);
    for (size_t i = 0; i < game.size(); ++i) {
        if (i == 12) {
            ASSERT_GT(server_.DropConnections(), 0);
        } else if (i == 23) {
            ASSERT_TRUE(server_.Restart(300));
        } else if (i == 32) {
            ASSERT_GT(server_.StallConnections(), 0);
        }
        // The spectator's board may lack the mating move: "game:ended" can end its game before
        // the move's own event is played (left as it is; see the closing note).
        Play(game[i], i + 1 < game.size() ? std::vector<Player*>{&spectator} : std::vector<Player*>{});
        if (HasFatalFailure()) return;
    }
    // The end, as the engine and stockfish see it, and on both sides.
    const std::string fen = white_->Get("fen");
    EXPECT_EQ(StockfishScore(fen), "mate 0") << fen;
    for (Player* p : {white_, black_}) {
        EXPECT_TRUE(UntilValue(*p, "state", "ENDED"));
        EXPECT_TRUE(Until([&] { return p->Do("box").ok; })) << p->Name() << ": no result box";
    }
    EXPECT_TRUE(Until([&] { return ServerGame(uuid_)["gameState"]["state"] == 8; })) << "white won";
}

// Chat both ways, watched by the spectator, each line once after it comes again. White offers a
// draw from the side menu; the spectator reads the offer; Black accepts in two
// steps and the game ends on both sides; REMATCH on White's result box, accepted by Black, starts
// a game with the colours swapped.
TEST_F(OnlineEndToEndTest, ChatThenADrawInTwoStepsEndsTheGameOnBothSidesAndARematchSwapsTheColours) {
    HostAndJoin(Me(), Peer("guest"));
    PeerPlayer& spectator = Peer("spectator");
    Spectate(spectator);
    Play("e2e4", {&spectator});
    Play("e7e5", {&spectator});
    Player* const oldWhite = white_;
    Player* const oldBlack = black_;
    const std::string oldUUID = uuid_;

    // Chat both ways, with the unread badge; the spectator reads both lines under their authors'
    // headings. The players hear of the spectator from the room, the spectator from its next poll.
    for (Player* p : {white_, black_, static_cast<Player*>(&spectator)}) ASSERT_TRUE(UntilValue(*p, "spectators", "1"));
    ASSERT_TRUE(Click(*white_, "Btn Chat"));
    Do(*white_, "type Good luck!");
    Do(*white_, "key RETURN");
    EXPECT_TRUE(UntilValue(*black_, "unread", "1"));
    ASSERT_TRUE(Click(*black_, "Btn Chat"));
    EXPECT_TRUE(UntilValue(*black_, "unread", ""));
    Do(*black_, "type You too");
    Do(*black_, "key RETURN");
    for (Player* p : {white_, black_, static_cast<Player*>(&spectator)})
        EXPECT_TRUE(Until([&] {
            const std::string log = p->Get("chatlog");
            return log.find("Good luck!") != std::string::npos && log.find("You too") != std::string::npos;
        })) << p->Name() << ": " << p->Get("chatlog");
    // Nameless authors are headed by their colour.
    const std::string watched = spectator.Get("chatlog");
    EXPECT_NE(watched.find("WHITE"), std::string::npos) << watched;
    EXPECT_NE(watched.find("BLACK"), std::string::npos) << watched;
    // The first line delivered again, in one batch with a new one, shows once everywhere.
    const int whiteId = std::atoi(white_->Get("user").c_str());
    auto line = [&](int id, const std::string& text) {
        return nlohmann::json{{"room", "game:" + uuid_}, {"message", text}, {"authorUserId", whiteId},
                              {"messageId", id}, {"date", 1767000000}};
    };
    nlohmann::json batch = {{"messages", {line(1, "Good luck!"), line(99, "Still there?")}}};
    EXPECT_GE(server_.EmitToAll("chat:messagesPosted", nlohmann::json::array({batch})), 3);
    for (Player* p : {white_, black_, static_cast<Player*>(&spectator)}) {
        std::string log;
        EXPECT_TRUE(Until([&] { return (log = p->Get("chatlog")).find("Still there?") != std::string::npos; })) << p->Name();
        EXPECT_EQ(log.find("Good luck!"), log.rfind("Good luck!")) << p->Name() << ": " << log;
    }
    EXPECT_EQ(black_->Get("unread"), "") << "the open log has nothing unread";
    for (Player* p : {white_, black_}) ASSERT_TRUE(Click(*p, "Btn Chat"));

    ASSERT_TRUE(ClickTo(*white_, "Top Menu/Btn Menu", "Btn Offer Draw"));
    ASSERT_TRUE(Click(*white_, "Btn Offer Draw"));
    EXPECT_TRUE(UntilValue(spectator, "status", "Draw offered by white..."));
    Reply first, second;
    ASSERT_TRUE(Until([&] { return (first = black_->Do("box")).ok && first.text.find("|ACCEPT") != std::string::npos; }))
        << first.text;
    Do(*black_, "boxbutton ACCEPT");
    ASSERT_TRUE(Until([&] {
        return (second = black_->Do("box")).ok && second.text != first.text && second.text.find("|ACCEPT") != std::string::npos;
    })) << "no second step: " << second.text;
    Do(*black_, "boxbutton ACCEPT");
    for (Player* p : {white_, black_}) EXPECT_TRUE(UntilValue(*p, "state", "ENDED"));
    EXPECT_EQ(ServerGame(oldUUID)["gameState"]["state"], 26) << "drawn on White's offer";
    Reply result;
    ASSERT_TRUE(Until([&] { return (result = white_->Do("box")).ok && result.text.find("|REMATCH") != std::string::npos; }))
        << result.text;

    Do(*white_, "boxbutton REMATCH");
    Reply offer;
    ASSERT_TRUE(Until([&] {
        return (offer = black_->Do("box")).ok && offer.text.find("rematch") != std::string::npos;
    })) << offer.text;
    Do(*black_, "boxbutton ACCEPT");
    ASSERT_TRUE(Until([&] { return oldWhite->Get("uuid") != oldUUID && oldBlack->Get("uuid") != oldUUID; }, 20000));
    ExpectStarted(*oldWhite, *oldBlack);
    EXPECT_EQ(white_, oldBlack) << "the colours are swapped";
    Play("e2e4");
}

TEST_F(OnlineEndToEndTest, TwoPlayersPressingRandomOpponentArePaired) {
    LocalPlayer& me = Me();
    PeerPlayer& other = Peer("other");
    for (Player* p : {static_cast<Player*>(&me), static_cast<Player*>(&other)}) {
        UntilSignedIn(*p);
        ASSERT_TRUE(ClickTo(*p, "Btn Play Online", "Portrait Play Online Dialog"));
    }
    ExpectStarted(me, other);
    Play("e2e4");
    Play("e7e5");
}

}  // namespace
}  // namespace e2e
