// Online games end to end over TLS, through the UI: players in processes of their own host and
// join by code, play by clicks on squares, and both boards agree with the server after every ply.
#include "OnlineFixture.h"

#include <sstream>

namespace e2e {
namespace {

// White mates on the 45th ply; on the way: en passant (e5d6), a promotion chosen in the dialog
// (c7d8n), castling on both sides.
const char* const kWholeGame =
    "e2e4 a7a6 e4e5 d7d5 e5d6 b8c6 d6c7 g8f6 c7d8n c6d8 g1f3 e7e6 f1c4 f8e7 e1g1 e8g8 d2d4 a8a7 c4d3 b7b5 "
    "c2c3 a7b7 b1d2 e7b4 c3b4 b7d7 d1c2 h7h5 c2c8 d8c6 c8c6 d7e7 c6a6 g8h8 a6b5 f6d5 d2e4 f8e8 g2g3 d5b6 "
    "b5h5 h8g8 e4f6 g8f8 h5h8";

std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class OnlineGameTest : public OnlineFixture {
protected:
    // The game as the server stores it (the only one there).
    nlohmann::json ServerGame(const std::string& uuid) {
        for (auto& g : server_.Control("GET", "/games"))
            if (g.value("gameUUID", "") == uuid) return g;
        return nullptr;
    }
    // The server's moves written as the clients write them ("e2e4p" is "e2e4").
    std::string ServerMoves(const std::string& uuid) {
        nlohmann::json g = ServerGame(uuid);
        std::string out;
        if (g.is_null()) return "<no game>";
        for (auto& m : g["gameState"]["moves"]) {
            std::string s = m.get<std::string>();
            if (s.size() == 5 && s[4] == 'p') s.pop_back();
            if (!out.empty()) out += ' ';
            out += s;
        }
        return out;
    }

    // Hosts on `host` and joins by the shown code on `guest`; both reach the started game.
    void HostAndJoin(Player& host, Player& guest) {
        for (Player* p : {&host, &guest}) {
            ASSERT_TRUE(Until([&] { return p->Get("user").find("signed-in") != std::string::npos; })) << p->Name();
            ASSERT_TRUE(Click(*p, "Btn Play With A Friend"));
        }
        ASSERT_TRUE(Click(host, "Btn Host Game"));
        std::string code;
        ASSERT_TRUE(Until([&] {
            Reply r = host.Do("label Background/Txt Game Code");
            code.clear();
            for (char c : r.text)
                if (c >= '0' && c <= '9') code += c;
            return r.ok && code.size() == 6;
        })) << "no code shown";
        ASSERT_TRUE(Click(guest, "Btn Join Game"));
        ASSERT_TRUE(Click(guest, "Background/Input Game Code"));
        Do(guest, "type " + code);
        for (Player* p : {&host, &guest}) {
            ASSERT_TRUE(UntilValue(*p, "scene", "Play", 20000));
            ASSERT_TRUE(UntilValue(*p, "state", "IN_PROGRESS"));
            ASSERT_TRUE(UntilValue(*p, "idle", "1"));
        }
        uuid_ = host.Get("uuid");
        ASSERT_FALSE(uuid_.empty());
        ASSERT_EQ(guest.Get("uuid"), uuid_);
        const std::string hostColor = host.Get("color");
        ASSERT_TRUE(hostColor == "w" || hostColor == "b") << hostColor;
        ASSERT_EQ(guest.Get("color"), hostColor == "w" ? "b" : "w");
        white_ = hostColor == "w" ? &host : &guest;
        black_ = hostColor == "w" ? &guest : &host;
    }

    // The side to move clicks the move's squares (and the promotion piece in the dialog); then
    // both boards and the server hold the same moves and position.
    void Play(const std::string& uci, std::vector<Player*> watchers = {}) {
        const std::string before = white_->Get("plies");
        const int n = std::atoi(before.c_str());
        Player& mover = n % 2 == 0 ? *white_ : *black_;
        Do(mover, "square " + uci.substr(0, 2));
        Do(mover, "square " + uci.substr(2, 2));
        if (uci.size() == 5) ASSERT_TRUE(UntilDone(mover, std::string("promote ") + uci[4])) << uci;
        moves_ += (moves_.empty() ? "" : " ") + uci;
        std::vector<Player*> all = {white_, black_};
        all.insert(all.end(), watchers.begin(), watchers.end());
        for (Player* p : all) {
            ASSERT_TRUE(UntilValue(*p, "moves", moves_)) << "after " << uci;
            if (p == white_ || p == black_) ASSERT_TRUE(UntilValue(*p, "idle", "1")) << "after " << uci;
        }
        ASSERT_TRUE(Until([&] { return ServerMoves(uuid_) == moves_; })) << ServerMoves(uuid_) << " vs " << moves_;
        const std::string fen = white_->Get("fen");
        for (Player* p : all) EXPECT_EQ(p->Get("fen"), fen) << p->Name();
        EXPECT_EQ(ServerGame(uuid_)["gameState"]["fen"], fen);
    }

    std::string uuid_, moves_;
    Player* white_ = nullptr;
    Player* black_ = nullptr;
};

TEST_F(OnlineGameTest, TwoPlayersJoinByCodeAndPlayEnPassantAndAPromotionChosenInTheDialog) {
    HostAndJoin(Me(), Peer("guest"));
    const std::vector<std::string> game = Split(kWholeGame);
    for (size_t i = 0; i < 10; ++i) {
        Play(game[i]);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace e2e
