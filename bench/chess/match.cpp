// Plays the computer opponent at one level against another level, or against stockfish at a
// skill level or a rating, from varied book openings; the rules engine referees and the score is
// printed at the end.
//
//   match [--games N] [--jobs J] [--opening-plies K] [--max-plies P] [--sf-go "movetime 100"] A B
//     A, B: level:L (1 to 20) | sf:skill=S (0 to 20) | sf:elo=E
//   match --serve L   speaks UCI on standard input as the computer at level L (used by the above)
//
// Games come in pairs: the same opening twice, colours swapped.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "chess/BookMoves.h"
#include "chess/Chess.h"
#include "chess/ChessRules.h"
#include "runtime/Debug.h"
#include "runtime/Runtime.h"

namespace {

// Plays a match between two engines run as child processes, or acts as one of those engines when
// started with --serve. Worker threads draw game numbers from a shared counter, and each keeps its
// own pair of Player objects for its games. PlayGame holds the board that counts: it sends the
// moves so far to the side to move, checks the reply through Play and decides the result. The
// tallies are shared under one lock, and main turns them into a score and an Elo difference once
// all threads have ended.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Writes from square, to square and, for a promotion, the piece, which is the form Play reads
// back.
std::string MoveText(const Move& move) {
    std::string text = ChessRules::getLabelForSquareValue(move.from) + ChessRules::getLabelForSquareValue(move.to);
    if (move.isPromotion()) text += ChessRules::PieceTypes2String.at(move.promotion);
    return text;
}

// Plays a move written as UCI text; false when it is not legal on the board.
bool Play(ChessRules& board, const std::string& text) {
    // Also turns away the empty text of a player that gave no answer and the six characters of
    // "(none)".
    if (text.size() < 4 || text.size() > 5) return false;
    std::optional<PieceTypes> promotion;
    if (text.size() == 5) {
        auto it = ChessRules::String2PieceTypes.find(text.substr(4, 1));
        if (it == ChessRules::String2PieceTypes.end()) return false;
        promotion = it->second;
    }
    auto move = board.getMove(text.substr(0, 2), text.substr(2, 2), promotion, false);
    // A promotion that still names a pawn is refused, since a pawn may not remain one on the last
    // rank.
    if (!move || (move->isPromotion() && move->promotion == PieceTypes::PAWN)) return false;
    return board.make_move(*move, true).has_value();
}

// ---- serving one level over UCI ----

int Serve(int level) {
    rt::Debug::SetEcho(false);
    rt::Runtime::Reset();
    auto& chess = Chess::Chess::GetInstance();
    chess.Init();
    // Lives outside the loop because "position" sets it up and a later "go" searches from it.
    ChessRules board;
    std::mutex lock;
    std::condition_variable answered;

    // The end of the input stops the loop just as "quit" does, so the shutdown below runs either
    // way.
    for (std::string line; std::getline(std::cin, line);) {
        auto words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "uci") {
            // std::endl flushes, which matters here: the other side waits on a pipe for this reply
            // before it goes on.
            std::cout << "id name computer level " << level << "\nuciok" << std::endl;
        } else if (words[0] == "isready") {
            std::cout << "readyok" << std::endl;
        } else if (words[0] == "ucinewgame") {
            chess.UCIReset();
        } else if (words[0] == "position" && words.size() >= 2) {
            // Index where the word "moves" may stand: 2 after "position startpos", 8 after
            // "position fen" and the six fields of a FEN.
            size_t next = 2;
            if (words[1] == "fen" && words.size() >= 8) {
                std::string fen;
                // Splitting took the FEN apart, so its six fields are joined again with single
                // spaces.
                for (size_t i = 2; i < 8; ++i) fen += (i > 2 ? " " : "") + words[i];
                board.load(fen);
                next = 8;
            } else {
                board.load(ChessRules::DEFAULT_FEN);
            }
            // The moves are replayed on the position just loaded. The first illegal one ends the
            // replay, as those after it would belong to a different position.
            if (next < words.size() && words[next] == "moves")
                for (size_t i = next + 1; i < words.size(); ++i)
                    if (!Play(board, words[i])) break;
        } else if (words[0] == "go") {
            std::optional<Move> best;
            bool done = false;
            // The answer comes through a callback, while UCI wants the reply before the next
            // command is read, so the loop blocks until done is set. The callback holds references
            // to best and done, which is safe to rely on only because this block does not end
            // before the answer.
            chess.FindNextBestMove(board, "match", level, true, false, [&](std::optional<Move> move, const std::string&) {
                std::lock_guard<std::mutex> guard(lock);
                best = move;
                done = true;
                answered.notify_all();
            });
            std::unique_lock<std::mutex> guard(lock);
            answered.wait(guard, [&] { return done; });
            // Without a move the reply is "(none)", which Play on the other side refuses, so the
            // game counts as lost.
            std::cout << "bestmove " << (best ? MoveText(*best) : "(none)") << std::endl;
        } else if (words[0] == "quit") {
            break;
        }
    }
    // Background work ends before the runtime it uses is shut down.
    rt::Runtime::WaitForWorkers();
    rt::Runtime::Shutdown();
    return 0;
}

// ---- the match ----

struct PlayerChoice {
    // The text from the command line, printed as it stands in the results.
    std::string name;
    int level = 0;                  // the computer's level, 0 for stockfish
    std::vector<std::string> setup;  // stockfish's options
};

// Gives nothing for text of any other form, which makes main print the usage.
std::optional<PlayerChoice> ParsePlayer(const std::string& text) {
    PlayerChoice choice;
    choice.name = text;
    if (text.rfind("level:", 0) == 0) {
        // Skips the six characters of "level:". Text that is no number reads as 0 and fails the
        // range check, so 0 stays free to mean stockfish.
        choice.level = std::atoi(text.c_str() + 6);
        if (choice.level < 1 || choice.level > 20) return std::nullopt;
    } else if (text.rfind("sf:skill=", 0) == 0) {
        choice.setup = {"setoption name Skill Level value " + text.substr(9)};
    } else if (text.rfind("sf:elo=", 0) == 0) {
        // The rating takes effect only with the strength limit switched on, hence two options.
        choice.setup = {"setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value " + text.substr(7)};
    } else {
        return std::nullopt;
    }
    return choice;
}

// Owns one engine process and speaks UCI with it. Calls block until the engine answers, so a
// Player serves one game at a time.
class Player {
public:
    // A level player is this same program started with --serve, and gets a plain "go"; stockfish
    // gets the search limit from --sf-go. Options are sent after "uciok" and before any game, in
    // the order UCI expects.
    Player(const PlayerChoice& choice, const std::string& self, const std::string& sfGo)
        : choice_(choice),
          process_(choice.level ? self : "/usr/games/stockfish",
                   choice.level ? std::vector<std::string>{"--serve", std::to_string(choice.level)}
                              : std::vector<std::string>{}),
          go_(choice.level ? "go" : "go " + sfGo) {
        process_.Send("uci");
        WaitFor("uciok");
        for (const auto& option : choice.setup) process_.Send(option);
    }
    ~Player() { process_.Send("quit"); }
    bool Started() const { return process_.Started(); }

    // "readyok" arrives only after the engine has dealt with the commands before it, so the reset,
    // and on the first call the options, are done before a move is requested.
    void NewGame() {
        process_.Send("ucinewgame");
        process_.Send("isready");
        WaitFor("readyok");
    }
    // Sends the whole game every time, so the engine needs no memory of earlier requests: after
    // two plies the text is "position startpos moves e2e4 e7e5". From a reply such as "bestmove
    // g1f3 ponder b8c6" only the second word is used.
    std::string Move(const std::vector<std::string>& moves) {
        std::string position = "position startpos";
        if (!moves.empty()) position += " moves";
        for (const auto& m : moves) position += " " + m;
        process_.Send(position);
        process_.Send(go_);
        auto line = WaitFor("bestmove");
        auto words = Words(line);
        // An empty result means that no move came; PlayGame then scores it as an illegal move.
        return words.size() > 1 ? words[1] : "";
    }

private:
    // Drops lines until one starts with the prefix, which passes over the search information sent
    // before a best move. Returns an empty string when the output ends.
    std::string WaitFor(const std::string& prefix) {
        while (auto line = process_.ReadLine())
            if (line->rfind(prefix, 0) == 0) return *line;
        return "";
    }
    PlayerChoice choice_;
    ChildProcess process_;
    std::string go_;
};

enum class Outcome { WHITE_WINS, BLACK_WINS, DRAW };

struct GameResult {
    Outcome outcome;
    std::string reason;
    // Counts the opening's plies as well.
    int plies;
};

// The caller decides the colours by the order of the players. Engines get their new-game reset
// here, so the same processes can play many games.
GameResult PlayGame(Player& white, Player& black, const std::vector<std::string>& opening, int maxPlies) {
    ChessRules board;
    std::vector<std::string> moves;
    // The opening is played for both sides without asking the engines; only moves the board
    // accepted enter the list they receive.
    for (const auto& m : opening) {
        if (!Play(board, m)) break;
        moves.push_back(m);
    }
    white.NewGame();
    black.NewGame();
    while (true) {
        // Read before the end is tested: in checkmate the side to move is the one that lost.
        const bool whiteToMove = board.isWhiteTurn();
        if (board.game_over()) {
            if (board.in_checkmate())
                return {whiteToMove ? Outcome::BLACK_WINS : Outcome::WHITE_WINS, "checkmate", static_cast<int>(moves.size())};
            // Checked in turn, with repetition as what remains when none of the other draws
            // applies.
            const char* why = board.in_stalemate()            ? "stalemate"
                              : board.is_draw_50_move()        ? "fifty moves"
                              : board.insufficient_material()  ? "insufficient material"
                                                               : "threefold repetition";
            return {Outcome::DRAW, why, static_cast<int>(moves.size())};
        }
        // Tested after the regular endings, so a mate delivered on the very last allowed ply still
        // counts as a win.
        if (static_cast<int>(moves.size()) >= maxPlies) return {Outcome::DRAW, "move limit", static_cast<int>(moves.size())};
        Player& mover = whiteToMove ? white : black;
        std::string text = mover.Move(moves);
        // An illegal or missing move loses at once for the side that was to move.
        if (!Play(board, text))
            return {whiteToMove ? Outcome::BLACK_WINS : Outcome::WHITE_WINS, "illegal move " + text,
                    static_cast<int>(moves.size())};
        // Added only after the board accepted it, so the list and the board describe the same
        // game.
        moves.push_back(text);
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: match [--games N] [--jobs J] [--opening-plies K] [--max-plies P] [--sf-go \"movetime 100\"] A B\n"
                 "  A, B: level:L (1-20) | sf:skill=S (0-20) | sf:elo=E\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Handled before the match options, since this is how a level player's child process starts.
    if (args.size() == 2 && args[0] == "--serve") return Serve(std::atoi(args[1].c_str()));

    int games = 20, jobs = std::max(1u, std::thread::hardware_concurrency() - 1), openingPlies = 4, maxPlies = 300;
    std::string sfGo = "movetime 100";
    std::vector<PlayerChoice> players;
    for (size_t i = 0; i < args.size(); ++i) {
        // Takes the next argument and moves i past it. A missing value becomes empty text, so a
        // trailing "--games" reads as 0 and ends in the usage message.
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
        if (args[i] == "--games") games = std::atoi(value().c_str());
        else if (args[i] == "--jobs") jobs = std::max(1, std::atoi(value().c_str()));
        else if (args[i] == "--opening-plies") openingPlies = std::atoi(value().c_str());
        else if (args[i] == "--max-plies") maxPlies = std::atoi(value().c_str());
        else if (args[i] == "--sf-go") sfGo = value();
        else if (auto choice = ParsePlayer(args[i])) players.push_back(*choice);
        else return Usage();
    }
    if (players.size() != 2 || games < 1) return Usage();
    const std::string self = "/proc/self/exe";
    char exe[4096];
    // Finds this program's own path for starting the level players. readlink writes no terminating
    // zero, so one byte of the buffer is held back for it.
    const ssize_t n = readlink(self.c_str(), exe, sizeof exe - 1);
    if (n <= 0) return 1;
    exe[n] = '\0';

    // One opening per pair of games: the first plies of a random book line.
    std::mt19937 random{std::random_device{}()};
    std::vector<std::vector<std::string>> openings;
    // Rounds up so that an odd last game has an opening too: 5 games need 3, and game index 4 uses
    // opening 2.
    for (int pair = 0; pair < (games + 1) / 2; ++pair) {
        const auto& lines = Chess::BookMoves::bookMoves;
        const auto& line = lines[std::uniform_int_distribution<size_t>(0, lines.size() - 1)(random)];
        openings.emplace_back(line.begin(), line.begin() + std::min<size_t>(line.size(), openingPlies));
    }

    // Each fetch-and-increment hands a number to exactly one worker, so no game is played twice
    // and faster workers simply take more.
    std::atomic<int> nextGame{0};
    std::mutex outLock;
    int wins = 0, draws = 0, losses = 0;  // for the first player
    std::vector<std::thread> workers;
    // More workers than games would start processes with nothing to play.
    for (int j = 0; j < std::min(jobs, games); ++j) {
        workers.emplace_back([&] {
            Player a(players[0], exe, sfGo), b(players[1], exe, sfGo);
            // Such a worker takes no game number, so its share is left for the others.
            if (!a.Started() || !b.Started()) return;
            for (int g; (g = nextGame++) < games;) {
                // Game indexes 6 and 7 share opening 3, the first player having white in 6 and
                // black in 7.
                const bool aWhite = g % 2 == 0;
                const auto& opening = openings[g / 2];
                GameResult result = aWhite ? PlayGame(a, b, opening, maxPlies) : PlayGame(b, a, opening, maxPlies);
                // The result is by colour, so it is translated back to the players before it is
                // counted.
                const bool aWins = result.outcome == (aWhite ? Outcome::WHITE_WINS : Outcome::BLACK_WINS);
                const bool bWins = result.outcome == (aWhite ? Outcome::BLACK_WINS : Outcome::WHITE_WINS);
                std::string openingText;
                for (const auto& m : opening) openingText += " " + m;
                // Covers the tallies and the printed line, so results from different threads do
                // not mix.
                std::lock_guard<std::mutex> guard(outLock);
                (aWins ? wins : bWins ? losses : draws)++;
                std::printf("game %3d  %-14s %s  %-14s  %s (%s, %d plies; opening%s)\n", g + 1,
                            (aWhite ? players[0] : players[1]).name.c_str(), "vs",
                            (aWhite ? players[1] : players[0]).name.c_str(),
                            result.outcome == Outcome::WHITE_WINS   ? "1-0"
                            : result.outcome == Outcome::BLACK_WINS ? "0-1"
                                                                    : "1/2-1/2",
                            result.reason.c_str(), result.plies, openingText.c_str());
                std::fflush(stdout);
            }
        });
    }
    // After the joins no thread touches the tallies, so they are read below without the lock.
    for (auto& w : workers) w.join();

    const int played = wins + draws + losses;
    // Nothing was played when no worker could start its players; this also avoids dividing by
    // zero.
    if (played == 0) return 1;
    const double score = wins + 0.5 * draws, p = score / played;
    // Elo difference from the score, with a 95% interval from the spread of the game results.
    const double mean2 = (wins + 0.25 * draws) / played, sd = std::sqrt(std::max(0.0, mean2 - p * p) / played);
    // Inverts the Elo expectation formula. Scores of 0 and 1 have no finite rating difference, so
    // they give infinities; the interval's ends can reach past 0 or 1 and land there too.
    auto elo = [](double s) { return s <= 0 ? -INFINITY : s >= 1 ? INFINITY : -400.0 * std::log10(1.0 / s - 1.0); };
    // For +10 =4 -6 the score is 12 of 20, p is 0.6 and sd about 0.097, which prints +70 with the
    // interval [-64, +231].
    std::printf("%s vs %s: +%d =%d -%d, score %.1f/%d (%.1f%%), Elo difference %+.0f [%+.0f, %+.0f]\n",
                players[0].name.c_str(), players[1].name.c_str(), wins, draws, losses, score, played, 100 * p, elo(p),
                elo(p - 1.96 * sd), elo(p + 1.96 * sd));
    return 0;
}
