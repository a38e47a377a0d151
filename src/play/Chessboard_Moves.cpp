// Playing a move on the board: the board dictionary first, then the animation, then one
// post-processing (sounds, captured and promoted pieces, last-move markers, the caller's callback).
#include <memory>

#include "chess/ChessRules.h"
#include "play/Chessboard.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/audio/AudioSource.h"

namespace {

// A missing piece is only logged; the move carries on with a null piece, so the dictionary and the
// callback still follow the game.
void ReportMissing(const char* what, const std::string& square) {
    Analytics::LogEvent("FIX", std::string("Chessboard.MovePiece(): no ") + what + " on " + square);
}

std::string Label(const std::optional<std::string>& pretty, int value) {
    return pretty ? *pretty : ChessRules::getLabelForSquareValue(value);
}

}  // namespace

// Gives the rook's start and target, counted from the king's target square. A king landing on 118
// on the king's side sends the rook from 119 to 117; one landing on 114 on the queen's side sends
// it from 112 to 115. Other moves give nullopt.
std::optional<std::pair<int, int>> Chessboard::CastlingRookSquares(const Move& move) {
    if (move.isKSideCastle()) return std::pair{move.to + 1, move.to - 1};
    if (move.isQSideCastle()) return std::pair{move.to - 2, move.to + 1};
    return std::nullopt;
}

// Needs an initialised board; otherwise it logs an error and returns without running onReady. The
// dictionary is up to date as soon as this returns, even while pieces are still sliding.
void Chessboard::MovePiece(const Move& move, bool instant, ChessUtils::Callback onReady) {
    if (!initialized) {
        rt::Debug::LogError("MovePiece: Board not initialized!");
        return;
    }
    RemoveMoveArrows();
    RemoveLastMoveMarkers();
    const std::string fromLabel = Label(move.fromPretty, move.from);
    const std::string toLabel = Label(move.toPretty, move.to);

    PieceController* pieceToMove = GetPiece(fromLabel);
    if (!pieceToMove) ReportMissing("moving piece", fromLabel);
    PieceController* capturedPiece = nullptr;
    if (move.isCapture()) {
        // Has to be looked up before the target's entry is overwritten by the moving piece below.
        capturedPiece = GetPiece(toLabel);
        if (!capturedPiece) ReportMissing("captured piece", toLabel);
    } else if (move.isEPCapture()) {
        // The pawn taken en passant stands one rank behind the target, and ranks are 16 apart:
        // White landing on 36 takes the pawn on 52. Its entry is cleared separately, since the
        // moving piece does not overwrite that square.
        const std::string behind = ChessRules::getLabelForSquareValue(move.color == ChessRules::WHITE ? move.to + 16 : move.to - 16);
        capturedPiece = GetPiece(behind);
        if (!capturedPiece) ReportMissing("pawn taken en passant", behind);
        else board[behind] = nullptr;
    }
    // Clear first, then set: if both labels are the same, the piece keeps its entry instead of
    // being wiped from the board.
    board[fromLabel] = nullptr;
    board[toLabel] = pieceToMove;

    // Exactly one post-processing, whatever finishes first or is missing.
    auto done = std::make_shared<bool>(false);
    // Handles instead of raw pointers, because the board or a piece may be destroyed before the
    // animation ends.
    rt::Handle<Chessboard> self(this);
    rt::Handle<PieceController> moving(pieceToMove), captured(capturedPiece);
    auto post = [self, move, moving, captured, onReady, done, hadMover = pieceToMove != nullptr,
                 hadCaptured = capturedPiece != nullptr]() {
        // The flag is shared through a pointer, so copies of this callback see the same value and
        // a second call does nothing.
        if (*done) return;
        *done = true;
        // With the board gone there is nothing left to update, but the caller still gets its
        // callback.
        if (!self) {
            if (onReady) onReady();
            return;
        }
        // A piece destroyed meanwhile (a new position placed) is simply gone; the move still counts.
        self->PostProcessMove(move, hadMover ? moving.Get() : nullptr, hadCaptured ? captured.Get() : nullptr, onReady);
    };

    // The rook slides without a callback of its own, so only the king's move leads to the
    // post-processing.
    PieceController* rook = nullptr;
    std::optional<std::pair<int, int>> rookSquares = CastlingRookSquares(move);
    if (rookSquares) {
        const std::string rookFrom = ChessRules::getLabelForSquareValue(rookSquares->first);
        const std::string rookTo = ChessRules::getLabelForSquareValue(rookSquares->second);
        rook = GetPiece(rookFrom);
        if (!rook) ReportMissing("castling rook", rookFrom);
        board[rookFrom] = nullptr;
        board[rookTo] = rook;
        if (rook) {
            if (instant) PositionPiece(rook, rookSquares->second);
            else SmoothMovePieceTo(rook, rookSquares->first, rookSquares->second, nullptr);
        }
    }
    // Nothing to animate here, so the post-processing, onReady included, runs before MovePiece()
    // returns.
    if (!pieceToMove || instant || move.from == move.to) {
        if (pieceToMove) PositionPiece(pieceToMove, move.to);
        post();
        return;
    }
    SmoothMovePieceTo(pieceToMove, move.from, move.to, post);
}

void Chessboard::PostProcessMove(const Move& move, PieceController* pieceToMove, PieceController* capturedPiece,
                                 ChessUtils::Callback onReady) {
    const bool takes = move.isCapture() || move.isEPCapture();
    if (enableAudio && pieceToMove) {
        const rt::Vector3 at = GetPositionForSquare(move.to);
        PlayRandomPieceMoveSound(0, at);
        if (takes && !audioPieceCaptures.empty() && audioPieceCaptures.front())
            audioPieceCaptures.front()->PlayDelayed(0.07f);
    }
    if (takes && capturedPiece) {
        // Taken off the list before it is destroyed, so the list does not keep a pointer to a dead
        // piece.
        RemovePieceFromList(capturedPiece);
        rt::SceneObject::Destroy(capturedPiece->GetSceneObject());
    }
    const std::string toLabel = Label(move.toPretty, move.to);
    if (move.isPromotion() && pieceToMove) {
        const std::string letter = ChessRules::PieceTypes2String.at(move.promotion);
        // The pawn already holds the target's entry from MovePiece(). The new piece replaces it
        // there, and only then is the pawn removed and destroyed.
        PieceController* promoted = InstantiatePiece(letter, move.color, false, toLabel, false);
        board[toLabel] = promoted;
        if (promoted) PositionPiece(promoted, move.to);
        RemovePieceFromList(pieceToMove);
        rt::SceneObject::Destroy(pieceToMove->GetSceneObject());
    }
    // Without a moving piece no markers are set, but onReady still runs. It comes last, so the
    // caller finds the finished position.
    if (pieceToMove) PlaceLastMoveMarkers(move.from, move.to);
    if (onReady) onReady();
}
