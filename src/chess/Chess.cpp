// The computer opponent: book, random and searched moves, and the reset of the engine game.
#include "chess/Chess.h"

#include <stdexcept>

#include "chess/BookMoves.h"
#include "runtime/Debug.h"
#include "runtime/Async.h"

namespace Chess {

namespace {

std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t blank = text.find(' ', start);
        if (blank == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The game was played from the standard start position when replaying its history from there
// reaches the same position; a Chess960, handicap or puzzle game does not.
bool StartedFromStandardPosition(ChessRules& chessboard, const std::string& history) {
    ChessRules replay;
    if (!history.empty()) {
        for (const auto& move : SplitAtBlanks(history)) {
            if (move.size() != 4) return false;
            auto legal = replay.getMove(move.substr(0, 2), move.substr(2, 2), std::nullopt, false);
            if (!legal || !replay.make_move(*legal, false)) return false;
        }
    }
    return replay.generate_fen() == chessboard.generate_fen();
}

}  // namespace

// Never destroyed: its bridge would end the native engine at exit, whose state lives in statics
// of another file that may already be gone by then.
Chess& Chess::GetInstance() {
    static Chess* const instance = new Chess();
    return *instance;
}

Chess::~Chess() { rt::Debug::Log("Destroying chess"); }

void Chess::Init(std::shared_ptr<UCIEngine::EngineInterface> engine) {
    // A second bridge would only restart the engine under the first one's commands.
    if (uciEngine) {
        rt::Debug::LogWarning("Chess::Init: already started");
        return;
    }
    uciEngine = std::make_unique<UCIEngine>(std::move(engine));
    uciEngine->SendUciCommand("uci", "uciok", [](const std::vector<std::string>&) {}).Detach();
}

std::optional<Move> Chess::FindBookMove(ChessRules& chessboard) {
    // One position throughout, though the main thread may play on the same board meanwhile.
    struct BoardLock {
        ChessRules& board;
        explicit BoardLock(ChessRules& b) : board(b) { board.Lock(); }
        ~BoardLock() { board.ReleaseLock(); }
    } held(chessboard);
    std::optional<Move> move;
    if (chessboard.getHalfMoveNumber() <= BOOK_MAX_HALF_MOVE) {
        std::string history = chessboard.getHistoryAsString();
        if (StartedFromStandardPosition(chessboard, history)) {
            if (auto text = BookMoves::find(history))
                move = chessboard.getMove(text->substr(0, 2), text->substr(2, 2), std::nullopt, true);
        }
    }
    return move;
}

void Chess::FindNextBestMove(ChessRules& chessboard, const std::string& gameUUID, int level, bool useBookMoves,
                             bool resetGameAfterThat, OnMoveFoundCallback callback) {
    if (useBookMoves) {
        if (auto move = FindBookMove(chessboard)) {
            searchingForAMove = false;
            callback(move, gameUUID);
            return;
        }
    }
    if (level < 1 || level > static_cast<int>(LEVEL_TO_NODES_MAPPING.size())) {
        rt::Debug::LogError("AI Level broken: " + std::to_string(level));
        throw std::out_of_range("AI Level broken: " + std::to_string(level));
    }
    const int cntNodes = LEVEL_TO_NODES_MAPPING[level - 1];
    if (cntNodes == 0) {
        callback(chessboard.GetRandomNextMove(), gameUUID);
        return;
    }

    auto request = std::make_shared<Request>();
    request->fen = chessboard.generate_fen();
    request->generation = generation.load();
    request->gameUUID = gameUUID;
    request->callback = std::move(callback);
    request->resetGameAfterThat = resetGameAfterThat;
    rt::RunOnWorker([this, request, cntNodes] { FindNextBestMoveUCI(request, cntNodes, 5).Detach(); });
}

void Chess::SetSearching(const Request& request, bool searching) {
    std::lock_guard<std::mutex> guard(requestLock);
    if (IsCurrent(request)) searchingForAMove = searching;
}

void Chess::Deliver(Request& request, std::optional<Move> move) {
    {
        // Checked under the lock a reset takes: an answer from before a reset is dropped. A reset
        // that lands between this check and the call races with it; the receiver's own check of
        // the game (its UUID and half-move number) covers that.
        std::lock_guard<std::mutex> guard(requestLock);
        if (!IsCurrent(request)) return;
        searchingForAMove = false;
        if (request.callbackCalled) return;
        request.callbackCalled = true;
    }
    try {
        request.callback(move, request.gameUUID);
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("FindNextBestMove: callback failed: ") + e.what());
    } catch (...) {
        rt::Debug::LogError("FindNextBestMove: callback failed");
    }
}

rt::Task<bool> Chess::Exchange(std::string command, std::optional<std::string> endString,
                               UCIEngine::OnUCIOutputReady callback, std::optional<uint64_t> stopsSeen) {
    try {
        co_return co_await uciEngine->SendUciCommand(std::move(command), std::move(endString), std::move(callback),
                                                     stopsSeen);
    } catch (const std::exception& e) {
        rt::Debug::LogError(std::string("FindNextBestMoveUCI: the engine failed: ") + e.what());
    } catch (...) {
        rt::Debug::LogError("FindNextBestMoveUCI: the engine failed");
    }
    co_return false;
}

void Chess::DeliverRandomMove(Request& request, ChessRules& board, const std::string& reason) {
    rt::Debug::LogError("FindNextBestMoveUCI: " + reason + ", a random move instead");
    Deliver(request, board.GetRandomNextMove());
}

rt::Task<> Chess::FindNextBestMoveUCI(std::shared_ptr<Request> request, int cntNodes, int cntRetries) {
    // Answers are checked on a board of the request's own, never on the live game.
    ChessRules board(request->fen);
    for (;; cntNodes += 100, --cntRetries) {
        if (!IsCurrent(*request)) co_return;
        if (cntRetries <= 0 || !uciEngine) {
            if (!uciEngine) rt::Debug::LogError("FindNextBestMoveUCI: the engine was not started");
            Deliver(*request, board.GetRandomNextMove());
            co_return;
        }
        SetSearching(*request, true);

        // A command that gets no reply (an engine that is gone or fails) ends the request as its
        // last retry would, so the caller is never left waiting with the search flag set.
        bool ready = false;
        co_await Exchange("isready", "readyok", [&](const auto&) { ready = true; });
        if (!IsCurrent(*request)) co_return;
        if (!ready) co_return DeliverRandomMove(*request, board, "no \"readyok\"");
        if (!co_await Exchange("position fen " + request->fen)) {
            if (IsCurrent(*request)) DeliverRandomMove(*request, board, "the position was not set");
            co_return;
        }
        if (!IsCurrent(*request)) co_return;
        ready = false;
        co_await Exchange("isready", "readyok", [&](const auto&) { ready = true; });
        // Read before the check: a reset after the check sends a stop that this search must
        // obey, even when the stop reaches the engine before the search does.
        const uint64_t stopsSeen = uciEngine->StopsSent();
        if (!IsCurrent(*request)) co_return;
        if (!ready) co_return DeliverRandomMove(*request, board, "no \"readyok\"");

        std::vector<std::string> output;
        co_await Exchange("go nodes " + std::to_string(cntNodes), "bestmove",
                          [&](const std::vector<std::string>& lines) { output = lines; }, stopsSeen);
        // No reply for a request that is still current means the engine failed; for an old one,
        // that a reset cancelled the search.
        if (!IsCurrent(*request)) co_return;
        if (output.empty()) co_return DeliverRandomMove(*request, board, "no \"bestmove\"");

        std::vector<std::string> pieces = SplitAtBlanks(Trim(output.back()));
        std::string moveText = pieces.size() > 1 ? pieces[1] : "";
        if (moveText == "(none)") {
            rt::Debug::LogError("FindNextBestMoveUCI: failed: checkmate");
            Deliver(*request, std::nullopt);
            co_return;
        }
        std::optional<Move> move;
        if (moveText.size() >= 4) {
            std::optional<PieceTypes> promotion;
            bool readable = true;
            if (moveText.size() == 5) {
                auto piece = ChessRules::String2PieceTypes.find(moveText.substr(4, 1));
                readable = piece != ChessRules::String2PieceTypes.end();
                if (readable) promotion = piece->second;
            }
            if (readable) move = board.getMove(moveText.substr(0, 2), moveText.substr(2, 2), promotion, true);
        }
        if (!move) continue;  // not a legal move here: search again with a larger budget

        if (request->resetGameAfterThat) {
            co_await Exchange("ucinewgame");
        }
        Deliver(*request, move);
        co_return;
    }
}

void Chess::UCIReset() {
    {
        std::lock_guard<std::mutex> guard(requestLock);
        generation++;
        searchingForAMove = false;
    }
    if (!uciEngine) return;
    uciEngine->CancelCurrentCommand();
    uciEngine->SendStop();
    // Waits for the permit, so the engine clears its tables only after a stopped search returned.
    uciEngine->SendUciCommand("ucinewgame").Detach();
}

}  // namespace Chess
