// The board view's shared behaviour: positions, markers, arrows, rotation, navigation, copying.
#include "play/Chessboard.h"

#include <algorithm>
#include <cmath>

#include "chess/ChessRules.h"
#include "core/ChessUtils_Position.h"
#include "play/PGNExplorer.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"

namespace {

// The placement field holds at most eight ranks of at most eight squares, in the twelve piece
// letters and digits; anything else would place pieces off the board or make bogus ones.
bool PlacementIsSound(std::string_view placement) {
    // These are upper limits: short or missing ranks pass, so "8/8" is accepted. They keep rank *
    // 8 + file in RepositionPieces at 63 or below.
    int rank = 0, file = 0;
    for (char c : placement) {
        if (c == '/') {
            if (++rank > 7) return false;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return false;
        } else if (std::string_view("pnbrqkPNBRQK").find(c) != std::string_view::npos) {
            // The count is raised before the test. After "44" the file is 8, so one more piece
            // makes 9 and fails, while the eighth piece of "pppppppp" passes.
            if (++file > 8) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- lifetime and copying

void Chessboard::DestroyBoard() {
    // Overlays are destroyed through their squares first; the sweep of squareOverlaysParent then
    // takes children that no square refers to.
    for (auto& square : squares) {
        if (!square) continue;
        if (auto* overlay = square->GetSquareOverlay()) rt::SceneObject::Destroy(overlay);
        rt::SceneObject::Destroy(square->GetSceneObject());
    }
    if (squareOverlaysParent)
        for (auto* child : squareOverlaysParent->Children()) rt::SceneObject::Destroy(child);
    for (auto& piece : pieces)
        if (piece) rt::SceneObject::Destroy(piece->GetSceneObject());
    // This sweep reaches objects still under the parent that pieces no longer lists, such as one
    // taken out by RemovePieceFromList.
    if (piecesParent)
        for (auto* child : piecesParent->Children()) rt::SceneObject::Destroy(child);
    // The lists are emptied last because the loops above find the objects through them. Until
    // squares is filled again, GetSquareController returns null for every index.
    pieces.clear();
    squares.clear();
    board.clear();
    lastMoveSquares.clear();
    possibleMoveSquares.clear();
    hoveredSquare.Reset();
    checkedSquare.Reset();
}

// Gives this board the look and state of another one. The source's handles point at its own
// squares, so marked squares are carried over by label or value and looked up again here. The
// pieces themselves are not copied; RepositionPieces sets those.
void Chessboard::CopyPropertiesFrom(Chessboard* sourceBoard) {
    if (!sourceBoard || sourceBoard == this) return;
    currentDesignIndex = sourceBoard->currentDesignIndex;
    ChangeDesign(currentDesignIndex);
    fastPieces = sourceBoard->fastPieces;
    enableAudio = sourceBoard->enableAudio;
    RotateBoard(sourceBoard->boardRotation);
    // The list is either empty or holds the start and target squares in that order, and both must
    // still exist to be copied.
    if (sourceBoard->lastMoveSquares.size() == 2 && sourceBoard->lastMoveSquares[0] &&
        sourceBoard->lastMoveSquares[1]) {
        PlaceLastMoveMarkers(ChessRules::getValueForSquareLabel(sourceBoard->lastMoveSquares[0]->GetSquareLabel()),
                             ChessRules::getValueForSquareLabel(sourceBoard->lastMoveSquares[1]->GetSquareLabel()));
    }
    // Cleared first, because a source without a checked king would otherwise leave an old mark on
    // this board.
    UnmarkCheckedKing();
    if (sourceBoard->checkedSquare) MarkCheckedKing(sourceBoard->checkedSquare->GetSquareLabel());
    if (sourceBoard->hoveredSquare) {
        // The focus is carried over without drawing a marker; the scene draws it when focus moves.
        hoveredSquare = GetSquareController(ChessRules::getIndexForSquareLabel(sourceBoard->hoveredSquare->GetSquareLabel()));
    }
    if (pgnExplorer && sourceBoard->pgnExplorer) pgnExplorer->CopyPropertiesFrom(sourceBoard->pgnExplorer.Get());
    // Without a premove in the source both values are -1, and the call just clears this board's
    // own.
    AddPremove(sourceBoard->premoveFromValue, sourceBoard->premoveToValue);
    MakeInteractable(sourceBoard->IsInteractable());
}

// ---------------------------------------------------------------- placing a position

PieceController* Chessboard::GetPiece(const std::string& squareLabel) const {
    // An empty square and an unknown label both give null. Using find keeps a mere lookup from
    // adding an entry to the map.
    auto it = board.find(squareLabel);
    return it == board.end() ? nullptr : it->second.Get();
}

// Builds the pieces anew instead of moving them. The old ones go before the FEN is checked, so an
// invalid string leaves an empty board with each label mapped to null.
void Chessboard::RepositionPieces(const std::string& fen) {
    RemovePossibleMoveMarkers();
    for (auto& piece : pieces)
        if (piece) rt::SceneObject::Destroy(piece->GetSceneObject());
    pieces.clear();
    whiteKing.Reset();
    blackKing.Reset();
    board.clear();
    for (const auto& label : ChessRules::SQUARE_LABELS) board[label] = nullptr;

    // The placement field ends at the first blank, and a string without a blank is rejected even
    // if its placement is sound.
    const size_t blank = fen.find(' ');
    if (blank == std::string::npos || !PlacementIsSound(std::string_view(fen).substr(0, blank))) {
        rt::Debug::Log("Chessboard.RepositionPieces(): invalid FEN: " + fen);
        return;
    }
    int rank = 0, file = 0;
    for (size_t i = 0; i < blank; ++i) {
        const char c = fen[i];
        if (c == '/') {
            ++rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else {
            // FEN lists ranks from the top. In "8/8/8/8/4P3/8/8/8 w - - 0 1" the pawn has rank 4
            // and file 4, which gives index 36, the square e4.
            const int index = rank * 8 + file;
            const std::string& label = ChessRules::SQUARE_LABELS[index];
            // Capitals come before 'a' in ASCII, and the check above has let through no characters
            // here but piece letters.
            const int color = c < 'a' ? ChessRules::WHITE : ChessRules::BLACK;
            const std::string letter(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            PieceController* piece = InstantiatePiece(letter, color, false, label, false);
            board[label] = piece;
            PositionPiece(piece, ChessRules::SQUARE_VALUES[index]);
            ++file;
        }
    }
}

// ---------------------------------------------------------------- markers

void Chessboard::PlaceLastMoveMarkers(int fromSquareValue, int toSquareValue) {
    // Both values are checked before the old markers go, so a bad value leaves the previous move
    // marked.
    const int fromIndex = ChessRules::getIndexForSquareValue(fromSquareValue);
    const int toIndex = ChessRules::getIndexForSquareValue(toSquareValue);
    if (fromIndex < 0 || toIndex < 0) {
        rt::Debug::LogError("Chessboard.PlaceLastMoveMarkers(): no such square: " + std::to_string(fromSquareValue) +
                            ", " + std::to_string(toSquareValue));
        return;
    }
    RemoveLastMoveMarkers();
    SquareController* from = GetSquareController(fromIndex);
    SquareController* to = GetSquareController(toIndex);
    if (!from || !to) return;
    from->MarkSquare_LastMove();
    to->MarkSquare_LastMove();
    lastMoveSquares = {from, to};
}

void Chessboard::RemoveLastMoveMarkers() {
    for (auto& square : lastMoveSquares)
        if (square) square->UnmarkSquare_LastMove();
    lastMoveSquares.clear();
}

// Markers add up until RemovePossibleMoveMarkers runs; the list is what that method uses to find
// the squares again.
void Chessboard::AddPossibleMoveMarker(int squareValue) {
    SquareController* square = GetSquareController(ChessRules::getIndexForSquareValue(squareValue));
    if (!square) return;
    square->MarkSquare_PossibleMove();
    possibleMoveSquares.push_back(square);
}

void Chessboard::RemovePossibleMoveMarkers() {
    for (auto& square : possibleMoveSquares)
        if (square) square->UnmarkSquare_PossibleMove();
    possibleMoveSquares.clear();
}

// Here -1 stands for no square: a start value with -1 marks the start alone, and -1 twice just
// clears. Another value without a square is refused before RemovePremove runs, so the existing
// premove survives a bad call.
void Chessboard::AddPremove(int fromSquareValue, int toSquareValue) {
    const bool fromBad = fromSquareValue != -1 && (ChessRules::getIndexForSquareValue(fromSquareValue) < 0);
    const bool toBad = toSquareValue != -1 && (ChessRules::getIndexForSquareValue(toSquareValue) < 0);
    if (fromBad || toBad) {
        rt::Debug::LogError("Chessboard.AddPremove(): no such square: " + std::to_string(fromSquareValue) + ", " +
                            std::to_string(toSquareValue));
        return;
    }
    RemovePremove();
    // Square values are stored instead of handles, so CopyPropertiesFrom can pass them to a
    // different board.
    premoveFromValue = fromSquareValue;
    premoveToValue = toSquareValue;
    for (int value : {fromSquareValue, toSquareValue}) {
        if (value == -1) continue;
        if (auto* square = GetSquareController(ChessRules::getIndexForSquareValue(value))) square->MarkSquare_PreMove();
    }
}

// The two stored values are the record of which squares carry the mark, so this must run before
// AddPremove overwrites them.
void Chessboard::RemovePremove() {
    if (premoveFromValue == -1) return;
    if (auto* from = GetSquareController(ChessRules::getIndexForSquareValue(premoveFromValue)))
        from->UnmarkSquare_PreMove();
    if (premoveToValue != -1)
        if (auto* to = GetSquareController(ChessRules::getIndexForSquareValue(premoveToValue))) to->UnmarkSquare_PreMove();
    premoveFromValue = premoveToValue = -1;
}

// One square at a time carries the check mark. An unknown label returns before the old mark is
// removed, and checkedSquare is set only once the new square has been found.
void Chessboard::MarkCheckedKing(const std::string& squareLabel) {
    const int index = ChessRules::getIndexForSquareLabel(squareLabel);
    if (index < 0) {
        rt::Debug::LogError("Chessboard.MarkCheckedKing(): no such square: " + squareLabel);
        return;
    }
    UnmarkCheckedKing();
    SquareController* square = GetSquareController(index);
    if (!square) return;
    square->MarkSquare_Checked();
    checkedSquare = square;
}

// Takes the king from its handle and passes on the square it reports. RepositionPieces resets both
// king handles, so a position without that king ends in the error.
void Chessboard::MarkCheckedKing(PieceColors checkedKingColor) {
    PieceController* king = checkedKingColor == PieceColors::WHITE ? whiteKing.Get() : blackKing.Get();
    if (!king) {
        rt::Debug::LogError("Chessboard.MarkCheckedKing(): no king of that colour on the board");
        return;
    }
    MarkCheckedKing(king->GetSquareLabel());
}

void Chessboard::UnmarkCheckedKing() {
    if (checkedSquare) checkedSquare->UnmarkSquare_Checked();
    checkedSquare.Reset();
}

// ---------------------------------------------------------------- arrows

void Chessboard::AddMoveArrow(const std::string& squareLabelFrom, const std::string& squareLabelTo,
                              std::optional<PieceTypes> promotedPiece, std::optional<int> promotedPieceColor,
                              ChessUtils::Callback onClickCallback) {
    // Without an initialised board, a template and a parent the call does nothing and logs
    // nothing. Arrows add up over several calls until RemoveMoveArrows.
    if (!initialized || !moveArrowTemplate || !moveArrowsParent) return;
    const int fromValue = ChessRules::getValueForSquareLabel(squareLabelFrom);
    const int toValue = ChessRules::getValueForSquareLabel(squareLabelTo);
    if (fromValue < 0 || toValue < 0) {
        rt::Debug::LogError("Chessboard.AddMoveArrow(): no such square: " + squareLabelFrom + ", " + squareLabelTo);
        return;
    }
    // Equal squares would make d zero, and dy / d below would have no meaning.
    if (fromValue == toValue) return;
    rt::SceneObject* arrow = rt::SceneObject::Instantiate(moveArrowTemplate, moveArrowsParent.Get());
    // A square value is row * 16 + column with row 0 at the top: 100 is row 6, column 4, and 68 is
    // row 4 in the same column.
    const int cf = fromValue % 16, rf = fromValue / 16, ct = toValue % 16, rt_ = toValue / 16;
    const float dx = static_cast<float>(std::abs(ct - cf)), dy = static_cast<float>(std::abs(rt_ - rf));
    const float d = std::sqrt(dx * dx + dy * dy);
    // The angle is counted from straight up, counter-clockwise. From 100 to 68 dx is 0 and dy is
    // 2, so asin gives 90 degrees and the angle is 0. Four columns right and four rows down give
    // 45, then -45 and finally 225, which points down and to the right.
    float angle = 90.0f - std::asin(dy / d) * 180.0f / static_cast<float>(M_PI);
    if (ct > cf) angle = -angle;
    if (rt_ > rf) angle = 180.0f - angle;
    auto* rect = rt::RectOf(arrow);
    rect->SetLocalRotationZ(angle);
    // Dividing by the arrow's own scale makes the drawn length match the squares; a scale of zero
    // counts as 1. Outside the 2D view the arrow is 0.3 of a square shorter, so one over two
    // squares is 1.7 long.
    const float s = rect->localScale().y != 0 ? rect->localScale().y : 1.0f;
    const float length = (boardViewType == BoardViewType::VIEW_2D ? d : d - 0.3f) * squareSize / s;
    rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::VERTICAL, length);
    rect->SetSizeWithCurrentAnchors(rt::RectTransform::Axis::HORIZONTAL, squareSize * 0.42f / std::max(0.0001f, rect->localScale().x));
    // The arrow is placed at the centre of its start square. With squareSize 50, row 6 and column
    // 4 give (225, -325).
    rect->SetAnchoredPosition({squareSize * cf + squareSize / 2, -(squareSize * rf + squareSize / 2)});
    // The head keeps its shape at every length; the shaft stops under it.
    const float width = squareSize * 0.42f;
    if (auto* head = arrow->Find("Head")) rt::RectOf(head)->SetSizeDelta({0, width * 0.85f});
    if (auto* shaft = arrow->Find("Shaft")) {
        auto* sr = rt::RectOf(shaft);
        sr->SetOffsetMin({-width * 0.19f, squareSize * 0.05f});
        sr->SetOffsetMax({width * 0.19f, -width * 0.8f});
    }
    auto* button = arrow->GetComponent<rt::Button>();
    // The graphics first stop taking clicks, then the arrow's own gets them back if there is a
    // callback. The order matters, since the loop would otherwise undo the second step.
    for (auto* image : arrow->GetComponentsInChildren<rt::Graphic>(true)) image->raycastTarget = false;
    if (auto* hit = arrow->GetComponent<rt::Graphic>()) hit->raycastTarget = static_cast<bool>(onClickCallback);
    if (button) {
        button->SetInteractable(static_cast<bool>(onClickCallback));
        if (onClickCallback) button->onClick.AddListener(onClickCallback);
    }
    // A promotion also shows the new piece on the target square; a pawn means there is nothing to
    // show. There is one handle for the hint, so the earlier piece is destroyed before the handle
    // is overwritten.
    if (promotedPiece && *promotedPiece != PieceTypes::PAWN && promotedPieceColor) {
        if (promotionHint) rt::SceneObject::Destroy(promotionHint->GetSceneObject());
        const std::string letter = ChessRules::PieceTypes2String.at(*promotedPiece);
        PieceController* hint = InstantiatePiece(letter, *promotedPieceColor, false, squareLabelTo, true);
        promotionHint = hint;
        if (hint) PositionPiece(hint, toValue);
    }
}

// The hint has a handle of its own apart from the arrows' parent, so it is destroyed separately.
void Chessboard::RemoveMoveArrows() {
    if (moveArrowsParent)
        for (auto* child : moveArrowsParent->Children()) rt::SceneObject::Destroy(child);
    if (promotionHint) rt::SceneObject::Destroy(promotionHint->GetSceneObject());
    promotionHint.Reset();
}

// ---------------------------------------------------------------- queries

std::optional<PieceColors> Chessboard::GetPieceColor(const std::string& squareLabel) const {
    PieceController* piece = GetPiece(squareLabel);
    if (!piece) return std::nullopt;
    return piece->GetColor();
}

// An index of -1 from a failed ChessRules lookup is logged and gives null. A valid index can give
// null too, when the square's object is gone, so callers test the result.
SquareController* Chessboard::GetSquareController(int squareIndex) const {
    if (squareIndex < 0 || squareIndex >= static_cast<int>(squares.size())) {
        rt::Debug::LogError("GetSquareController() called for invalid index: " + std::to_string(squareIndex));
        return nullptr;
    }
    return squares[squareIndex].Get();
}

// The position is relative to the square's parent. Where there is no such square the result is a
// default-constructed vector.
rt::Vector3 Chessboard::GetPositionForSquare(int squareValue) const {
    SquareController* square = GetSquareController(ChessRules::getIndexForSquareValue(squareValue));
    if (!square) return {};
    return rt::RectOf(square->GetSceneObject())->localPosition();
}

// A board without a canvas group counts as interactable, and MakeInteractable then changes
// nothing.
bool Chessboard::IsInteractable() const { return !canvasGroup || canvasGroup->interactable; }

void Chessboard::MakeInteractable(bool interactable) {
    if (canvasGroup) canvasGroup->interactable = interactable;
}

// The board's size is set first, then the squares, the labels and the pieces. Pieces are placed
// again from the label they carry, so nothing depends on their old coordinates.
void Chessboard::ResizeBoard() {
    SetBoardSize();
    for (auto& square : squares)
        if (square) SetSquarePosition(square.Get());
    SetBoardLabels();
    for (auto& piece : pieces) {
        if (!piece) continue;
        SetPieceSize(piece.Get());
        PositionPiece(piece.Get(), ChessRules::getValueForSquareLabel(piece->GetSquareLabel()));
    }
    // The promotion hint is reached through its own handle and has to follow the new size as well.
    if (promotionHint) {
        SetPieceSize(promotionHint.Get());
        PositionPiece(promotionHint.Get(), ChessRules::getValueForSquareLabel(promotionHint->GetSquareLabel()));
    }
}

// ---------------------------------------------------------------- rotation and navigation

void Chessboard::RotateBoard(std::optional<BoardRotation> newRotation) {
    if (newRotation) {
        boardRotation = *newRotation;
    } else {
        constexpr int last = static_cast<int>(BoardRotation::WHITE_TOP_PIECES_FACING_INWARDS);
        const int before = static_cast<int>(boardRotation);
        int next = before < last ? before + 1 : 0;
        // In 3D a step from 0 or 2 moves on once more, so 0 leads to 2 instead of 1; a step past
        // the last value wraps to 0.
        if (boardViewType == BoardViewType::VIEW_3D && (before == 0 || before == 2)) next = next < last ? next + 1 : 0;
        boardRotation = static_cast<BoardRotation>(next);
    }
    // Which square lies above another depends on the side that is up, so the links are rebuilt
    // after a change of rotation.
    SetSquaresNavigation();
}

// Links the squares' buttons to their neighbours on screen. A board without a click handler is
// left without links.
void Chessboard::SetSquaresNavigation() {
    if (!onSquareClicked) return;
    for (int i = 0; i < static_cast<int>(squares.size()); ++i) {
        SquareController* square = squares[i].Get();
        if (!square || !square->GetButton()) continue;
        // The index is asked for without wrapping, so at an edge it comes back unchanged and the
        // square links to itself.
        auto link = [&](int h, int v) -> rt::Handle<rt::Selectable> {
            SquareController* target = GetSquareController(NavigateSquareIndex(i, h, v, false));
            return target ? rt::Handle<rt::Selectable>(target->GetButton()) : rt::Handle<rt::Selectable>();
        };
        rt::Navigation& nav = square->GetButton()->navigation;
        nav.mode = rt::Navigation::Mode::EXPLICIT;
        nav.selectOnUp = link(0, 1);
        nav.selectOnDown = link(0, -1);
        nav.selectOnLeft = link(-1, 0);
        nav.selectOnRight = link(1, 0);
    }
}

// Turns a step on screen, h to the right and v upwards, into a square index. With black up, index
// 52 (row 6, column 4) and v = 1 give 44; with the board turned they give 60.
int Chessboard::NavigateSquareIndex(int i, int h, int v, bool endless) const {
    const bool up = BlackPiecesAreUp();
    if (v != 0) {
        const int row = i / 8;
        // Moving towards row 0 on screen "up" when black is at the top, towards row 7 when turned.
        const bool towardsRow0 = (v > 0) == up;
        // A step stops at the edge: three rows towards row 7 from row 6 move just one. With
        // endless set, a start already on the edge jumps to the opposite side, so row 0 becomes
        // row 7 by adding 56.
        const int steps = std::abs(v);
        if (towardsRow0) {
            if (row == 0) i += endless ? 56 : 0;
            else i -= 8 * std::min(steps, row);
        } else {
            if (row == 7) i -= endless ? 56 : 0;
            else i += 8 * std::min(steps, 7 - row);
        }
    }
    if (h != 0) {
        const int col = i % 8;
        // A turned board mirrors the columns too, so a step to the right then leads towards column
        // 0. The vertical step changed i by multiples of 8, which leaves the column as it was.
        const bool towardsCol7 = (h > 0) == up;
        const int steps = std::abs(h);
        if (towardsCol7) {
            if (col == 7) i -= endless ? 7 : 0;
            else i += std::min(steps, 7 - col);
        } else {
            if (col == 0) i += endless ? 7 : 0;
            else i -= std::min(steps, col);
        }
    }
    return i;
}

// ---------------------------------------------------------------- pieces and sounds

PieceController* Chessboard::InstantiatePiece2D(const std::string& pieceChar, int color, bool isCaptured,
                                                const std::string& targetSquareLabel) {
    // The letter gives the type alone and the colour comes separately. An unknown letter or a
    // missing template gives null, so callers have to test the result.
    auto typeIt = ChessRules::String2PieceTypes.find(pieceChar);
    if (typeIt == ChessRules::String2PieceTypes.end() || !piece2DTemplate) {
        rt::Debug::LogError("Chessboard.InstantiatePiece2D(): no such piece: " + pieceChar);
        return nullptr;
    }
    const PieceTypes type = typeIt->second;
    // A captured piece is created without a parent instead of under piecesParent, which keeps it
    // out of the sweep in DestroyBoard.
    rt::SceneObject* object = rt::SceneObject::Instantiate(piece2DTemplate, isCaptured ? nullptr : piecesParent.Get());
    const bool white = color == ChessRules::WHITE;
    // Captured pieces use the white textures whatever their colour, while Init below still records
    // the real one.
    const auto& set = (white || isCaptured) ? white2DPieceTextures : black2DPieceTextures;
    // The enum's value is the index into the texture set, so the sets must follow the order of
    // PieceTypes. A slot beyond the set leaves the template's image as it is.
    const size_t slot = static_cast<size_t>(type);
    if (auto* image = object->GetComponent<rt::Image>(); image && slot < set.size()) {
        image->sprite = set[slot];
        if (set[slot]) object->SetName(set[slot]->name);
    }
    auto* piece = object->GetComponent<PieceController>();
    if (!piece) piece = object->AddComponent<PieceController>();
    piece->Init(type, white ? PieceColors::WHITE : PieceColors::BLACK, targetSquareLabel);
    return piece;
}

// Takes the piece off the list without destroying it, and drops expired handles in the same pass.
void Chessboard::RemovePieceFromList(PieceController* piece) {
    std::erase_if(pieces, [piece](const rt::Handle<PieceController>& p) { return !p || p.Get() == piece; });
}

void Chessboard::PlayRandomPieceMoveSound(float delay, rt::Vector3 /*squarePosition*/) {
    if (!enableAudio) return;
    // Sources that no longer exist are left out first, so the random pick below can't land on one.
    std::vector<rt::AudioSource*> sources;
    for (auto& s : audioPieceMoves)
        if (s) sources.push_back(s.Get());
    if (sources.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, sources.size() - 1);
    // The pick is repeated while it matches the last source played, so one sound doesn't come
    // twice in a row. With a single source the loop is skipped, because it could never find
    // another.
    rt::AudioSource* chosen = sources[pick(ChessUtils::GetRandomObject())];
    while (sources.size() > 1 && chosen == lastPlayedPieceMove.Get()) chosen = sources[pick(ChessUtils::GetRandomObject())];
    lastPlayedPieceMove = chosen;
    // The desktop has no positional audio: the square's place is not used for panning.
    if (delay > 0) chosen->PlayDelayed(delay);
    else chosen->Play();
}
