// Online games between players of the online fixture: hosting and joining by code through the
// friend page, a spectator joining by the same code, plies played by clicks on squares and
// checked on every board and on the server, and stockfish's view of a position.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "chess/ChildProcess.h"

namespace e2e {

inline std::vector<std::string> Split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class OnlineGameFixture : public OnlineFixture {
protected:
    // The game as the server stores it.
    nlohmann::json ServerGame(const std::string& uuid) {
        for (auto& g : server_.Control("GET", "/games"))
            if (g.value("gameUUID", "") == uuid) return g;
        return nullptr;
    }
    // The server's moves written as the clients write them ("e2e4p" is "e2e4").
    std::string ServerMoves(const std::string& uuid) {
        nlohmann::json g = ServerGame(uuid);
        if (g.is_null()) return "<no game>";
        std::string out;
        for (auto& m : g["gameState"]["moves"]) {
            std::string s = m.get<std::string>();
            if (s.size() == 5 && s[4] == 'p') s.pop_back();
            if (!out.empty()) out += ' ';
            out += s;
        }
        return out;
    }

    void UntilSignedIn(Player& p) {
        ASSERT_TRUE(Until([&] { return p.Get("user").find("signed-in") != std::string::npos; })) << p.Name();
    }

    // Hosts on `host` and joins by the shown code on `guest`; both reach the started game.
    void HostAndJoin(Player& host, Player& guest) {
        for (Player* p : {&host, &guest}) {
            UntilSignedIn(*p);
            ASSERT_TRUE(ClickTo(*p, "Btn Play With A Friend", "Btn Host Game"));
        }
        ASSERT_TRUE(ClickTo(host, "Btn Host Game", "Background/Txt Game Code"));
        std::string code;
        ASSERT_TRUE(Until([&] {
            Reply r = host.Do("label Background/Txt Game Code");
            code.clear();
            for (char c : r.text)
                if (c >= '0' && c <= '9') code += c;
            return r.ok && code.size() == 6;
        })) << "no code shown";
        code_ = code;
        ASSERT_TRUE(ClickTo(guest, "Btn Join Game", "Background/Input Game Code"));
        ASSERT_TRUE(Click(guest, "Background/Input Game Code"));
        Do(guest, "type " + code);
        ExpectStarted(host, guest);
    }

    // Both players in the same running game, of opposite colours, with no move yet.
    void ExpectStarted(Player& a, Player& b) {
        for (Player* p : {&a, &b}) {
            ASSERT_TRUE(UntilValue(*p, "scene", "Play", 20000));
            ASSERT_TRUE(UntilValue(*p, "state", "IN_PROGRESS"));
            ASSERT_TRUE(UntilValue(*p, "idle", "1"));
        }
        uuid_ = a.Get("uuid");
        ASSERT_FALSE(uuid_.empty());
        ASSERT_EQ(b.Get("uuid"), uuid_);
        const std::string color = a.Get("color");
        ASSERT_TRUE(color == "w" || color == "b") << color;
        ASSERT_EQ(b.Get("color"), color == "w" ? "b" : "w");
        white_ = color == "w" ? &a : &b;
        black_ = color == "w" ? &b : &a;
        moves_.clear();
    }

    // A third player joins the running game by its code and watches.
    void Spectate(Player& p) {
        UntilSignedIn(p);
        ASSERT_TRUE(ClickTo(p, "Btn Play With A Friend", "Btn Join Game"));
        ASSERT_TRUE(ClickTo(p, "Btn Join Game", "Background/Input Game Code"));
        ASSERT_TRUE(Click(p, "Background/Input Game Code"));
        Do(p, "type " + code_);
        ASSERT_TRUE(UntilValue(p, "scene", "Play", 20000));
        ASSERT_TRUE(UntilValue(p, "spectator", "1"));
        // A move that comes while the scene is still starting waits for the next state poll.
        ASSERT_TRUE(UntilValue(p, "idle", "1"));
        ASSERT_TRUE(UntilValue(p, "moves", moves_));
    }

    // The side to move clicks the move's squares (and the promotion piece in the dialog); then
    // every board and the server hold the same moves and position.
    void Play(const std::string& uci, std::vector<Player*> watchers = {}) {
        const int n = std::atoi(white_->Get("plies").c_str());
        Player& mover = n % 2 == 0 ? *white_ : *black_;
        Do(mover, "square " + uci.substr(0, 2));
        Do(mover, "square " + uci.substr(2, 2));
        if (uci.size() == 5) ASSERT_TRUE(UntilDone(mover, std::string("promote ") + uci[4])) << uci;
        moves_ += (moves_.empty() ? "" : " ") + uci;
        std::vector<Player*> all = {white_, black_};
        all.insert(all.end(), watchers.begin(), watchers.end());
        // A move lost with a connection comes with the next state poll (8 s) once the socket is
        // back (3 s to notice a silent server, 3 to 5 s to reconnect).
        constexpr int kMoveMs = 30000;
        for (Player* p : all) {
            ASSERT_TRUE(UntilValue(*p, "moves", moves_, kMoveMs)) << "after " << uci << "; " << p->Get("debug");
            if (p == white_ || p == black_) ASSERT_TRUE(UntilValue(*p, "idle", "1")) << "after " << uci;
        }
        ASSERT_TRUE(Until([&] { return ServerMoves(uuid_) == moves_; }, kMoveMs)) << ServerMoves(uuid_) << " vs " << moves_;
        const std::string fen = white_->Get("fen");
        for (Player* p : all) EXPECT_EQ(p->Get("fen"), fen) << p->Name();
        EXPECT_EQ(ServerGame(uuid_)["gameState"]["fen"], fen);
    }

    // Stockfish's score of a position at depth 1 ("mate 0" when the side to move is mated).
    static std::string StockfishScore(const std::string& fen) {
        ChildProcess sf("/usr/games/stockfish", {});
        if (!sf.Started()) return "no stockfish";
        sf.Send("uci");
        sf.Send("position fen " + fen);
        sf.Send("go depth 1");
        std::string score = "none";
        for (;;) {
            std::optional<std::string> line = sf.ReadLine();
            if (!line) return score;
            const size_t at = line->find(" score ");
            if (at != std::string::npos) {
                std::istringstream in(line->substr(at + 7));
                std::string kind, value;
                in >> kind >> value;
                score = kind + " " + value;
            }
            if (line->rfind("bestmove", 0) == 0) return score;
        }
    }

    std::string uuid_, moves_, code_;
    Player* white_ = nullptr;
    Player* black_ = nullptr;
};

}  // namespace e2e
