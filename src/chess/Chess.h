// The computer opponent: a reply or a hint from the opening book, a random legal move, or a
// node-limited search of the native engine on a worker thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "chess/ChessRules.h"
#include "chess/UCIEngine.h"
#include "runtime/Task.h"

namespace Chess {

class Chess {
public:
    // `bestMove` is absent when no move could be produced; `gameUUID` is the request's own.
    using OnMoveFoundCallback = std::function<void(std::optional<Move> bestMove, const std::string& gameUUID)>;

    // The engine's node budget per level (index level - 1); level 1 plays a random move and the
    // last entry is the hint's level.
    static constexpr std::array<int, 21> LEVEL_TO_NODES_MAPPING = {
        0,    100,  150,  200,  250,   300,   400,   600,   900,    1200,   1800,
        2600, 3500, 6000, 9000, 15000, 35000, 90000, 180000, 500000, 1600000};
    // The playing strength shown for levels 1 to 20.
    static constexpr std::array<int, 20> LEVEL_TO_RATING_MAPPING = {
        750,  900,  1050, 1250, 1350, 1400, 1550, 1700, 1750, 1800,
        1850, 1900, 1950, 2000, 2050, 2100, 2150, 2200, 2250, 2300};
    // The book is asked up to this half-move number.
    static constexpr int BOOK_MAX_HALF_MOVE = 23;

    static Chess& GetInstance();

    // The singleton is for the application; tests run their own objects over a fake engine.
    Chess() = default;
    ~Chess();
    Chess(const Chess&) = delete;
    Chess& operator=(const Chess&) = delete;

    // Starts the bridge over `engine` and sends "uci" without waiting for its reply; a second
    // call does nothing.
    void Init(std::shared_ptr<UCIEngine::EngineInterface> engine = UCIEngine::NativeEngine());

    // Answers through `callback`: on this thread before returning for a book or random move, on
    // a worker thread for a searched one. A level outside 1 to 21 throws std::out_of_range.
    void FindNextBestMove(ChessRules& chessboard, const std::string& gameUUID, int level, bool useBookMoves,
                          bool resetGameAfterThat, OnMoveFoundCallback callback);

    bool IsSearchingForAMove() const { return searchingForAMove.load(); }

    void Reset() { UCIReset(); }
    // Drops the answer of any request under way, stops a running search and starts a new game
    // in the engine; returns at once.
    void UCIReset();

    UCIEngine* GetUCIEngine() { return uciEngine.get(); }

private:
    struct Request {
        std::string fen;  // the position the request was made on
        uint64_t generation = 0;
        std::string gameUUID;
        OnMoveFoundCallback callback;
        bool resetGameAfterThat = false;
        bool callbackCalled = false;
    };

    static std::optional<Move> FindBookMove(ChessRules& chessboard);
    rt::Task<> FindNextBestMoveUCI(std::shared_ptr<Request> request, int cntNodes, int cntRetries);
    // One command through the bridge; false when it did not run (the bridge is gone or the
    // engine threw, which is logged).
    rt::Task<bool> Exchange(std::string command, std::optional<std::string> endString = std::nullopt,
                            UCIEngine::OnUCIOutputReady callback = nullptr,
                            std::optional<uint64_t> stopsSeen = std::nullopt);
    void DeliverRandomMove(Request& request, ChessRules& board, const std::string& reason);
    bool IsCurrent(const Request& request) const { return request.generation == generation.load(); }
    void SetSearching(const Request& request, bool searching);
    void Deliver(Request& request, std::optional<Move> move);


    std::unique_ptr<UCIEngine> uciEngine;
    // Written by the main thread (reset, book move) and by the searching worker.
    std::atomic<bool> searchingForAMove{false};
    // Advanced by every reset; an answer for an older generation reaches nobody.
    std::atomic<uint64_t> generation{0};
    std::mutex requestLock;
};

}  // namespace Chess
