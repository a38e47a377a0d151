// The 2D board: sizing inside its container, squares, labels, pieces, moves, rotation, design.
#include "play/Chessboard2D.h"

#include <algorithm>
#include <cmath>

#include "chess/ChessRules.h"
#include "core/ChessUtils_Scene.h"
#include "play/PGNExplorer.h"
#include "play/PieceSprites.h"
#include "runtime/Debug.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Toggle.h"

namespace {

// Stretches r over its whole parent, then pulls each edge inward by the given amount. Offsets run
// towards the upper right, so the right and top insets are negated: a right inset of 10 becomes an
// offset of -10.
void SetInsets(rt::RectTransform* r, float left, float right, float top, float bottom) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({left, bottom});
    r->SetOffsetMax({-right, -top});
}

// Picks the opposite square colour so that a label stands out on its own square, with alpha forced
// to 1 whatever the material holds. Falls back to black when that material is null.
rt::Color LabelColorOn(const Chessboard::BoardDesignMaterials& m, bool lightSquare) {
    const auto& other = lightSquare ? m.boardBlackSquaresMaterial : m.boardWhiteSquaresMaterial;
    return other ? other->color.WithAlpha(1) : rt::Color::Black();
}

}  // namespace

// Returns null when the template yields no object. Init is a separate step for the caller.
Chessboard2D* Chessboard2D::Create(rt::SceneObject* container) {
    rt::SceneObject* object = BuildTemplate(container);
    return object ? object->GetComponent<Chessboard2D>() : nullptr;
}

// ---------------------------------------------------------------- Init

void Chessboard2D::Init(OnSquareClickedDelegate delegate, Chessboard* copyBoardFrom,
                        std::optional<std::string> initialFEN) {
    // A second Init is ignored, so the arguments of that call, including its delegate and FEN,
    // have no effect.
    if (initialized) {
        rt::Debug::Log("Chessboard2D already initialized!");
        return;
    }
    if (pgnExplorer) pgnExplorer->Reset();
    InitCommon(std::move(delegate), BoardViewType::VIEW_2D);
    rt::SceneObject* parent = GetSceneObject()->Parent();
    rt::RectTransform* container = parent ? parent->GetComponent<rt::RectTransform>() : nullptr;
    // The board is sized from its parent's rectangle, so it must sit under a UI object. On this
    // exit initialized stays false, and Init can be called again once there is a container.
    if (!container) {
        rt::Debug::LogError("Chessboard:Init() called without a container, exiting.");
        return;
    }
    boardContainer = container;
    // Sizing comes first because the squares, labels and pieces created below are all laid out
    // from squareSize and borderSize.
    SetBoardSize();
    RemoveMoveArrows();
    DestroyBoard();
    GenerateBoardSquares();
    SetBoardLabels();
    // Needs the generated squares, since it goes through the squares list to reach their buttons.
    WireSquareButtons();
    // Passing the current rotation applies it to the fresh board: it turns the square area and
    // shows the label set that matches.
    RotateBoard(boardRotation);
    if (copyBoardFrom) CopyPropertiesFrom(copyBoardFrom);
    // Runs after the copy, so when both arguments are given the FEN decides the final position of
    // the pieces.
    if (initialFEN) RepositionPieces(*initialFEN);
    initialized = true;
}

// Interactivity is settled here from whether the delegate holds a callback at this moment. A board
// wired with an empty delegate gets no listeners, so adding a callback later needs another call.
void Chessboard::WireSquareButtons() {
    const bool interactive = static_cast<bool>(onSquareClicked);
    rt::Handle<Chessboard> self(this);
    for (auto& square : squares) {
        rt::Button* button = square ? square->GetButton() : nullptr;
        if (!button) continue;
        button->SetInteractable(interactive);
        // Clears earlier listeners so that wiring the board again does not report one click
        // several times.
        button->onClick.RemoveAllListeners();
        if (!interactive) continue;
        // The index is captured by value, so each button reports its own square without reaching
        // back to the SquareController at click time.
        const int index = ChessRules::getIndexForSquareLabel(square->GetSquareLabel());
        // The delegate is looked up at click time, so delegates combined later are reached too.
        button->onClick.AddListener([self, index] {
            if (self && self->onSquareClicked) self->onSquareClicked(index);
        });
    }
}

// ---------------------------------------------------------------- sizing

void Chessboard2D::SetBoardSize() {
    // Fits the largest square board into the container and derives borderSize and squareSize from
    // it. For a container 400 wide and 600 high with a 5 percent border, boardSize is 400,
    // borderSize 20 and squareSize (400 - 40) / 8 = 45.
    if (!squareArea || !innerBoard) return;
    // Both rectangles are first stretched to full size, because area is measured below and would
    // otherwise still carry the insets of the previous sizing.
    SetInsets(squareArea.Get(), 0, 0, 0, 0);
    SetInsets(innerBoard.Get(), 0, 0, 0, 0);
    rt::RectTransform* container = boardContainer ? boardContainer.Get() : rt::RectOf(GetSceneObject())->ParentRect();
    if (!container) return;
    const rt::Rect c = container->rect();
    const rt::Rect area = squareArea->rect();
    float left = 0, right = 0, top = 0, bottom = 0;
    // The shorter side sets the board size and the rest becomes free space. With 400 by 600, free
    // is 200: centred it splits into 100 above and 100 below, otherwise all 200 goes below. A
    // square container takes the other branch with nothing to share out.
    if (c.height > c.width) {
        boardSize = c.width;
        const float free = std::max(0.0f, area.height - boardSize);
        if (centerBoardInsideContainer) top = bottom = free / 2;
        else bottom = free;
    } else {
        boardSize = c.height;
        const float free = std::max(0.0f, area.width - boardSize);
        if (centerBoardInsideContainer) left = right = free / 2;
        else right = free;
    }
    SetInsets(squareArea.Get(), left, right, top, bottom);
    borderSize = boardSize * borderSizePercentage / 100.0f;
    squareSize = (boardSize - 2 * borderSize) / 8.0f;
    SetInsets(innerBoard.Get(), borderSize, borderSize, borderSize, borderSize);
    // Must follow the new squareSize, from which the sprite resolution is computed.
    RefreshPieceSprites();
}

int Chessboard2D::SquarePixelSize() const {
    rt::Canvas* canvas = squareArea ? squareArea->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return std::max(1, static_cast<int>(std::lround(squareSize * pieceScale * scale)));
}

void Chessboard2D::RefreshPieceSprites() {
    const int px = SquarePixelSize();
    // Sprites are fetched again only when the pixel size changes, so repeated sizing at the same
    // resolution costs nothing. The empty check covers the first call.
    if (px == spritePixelSize_ && !white2DPieceTextures.empty()) return;
    spritePixelSize_ = px;
    white2DPieceTextures = PieceSprites::White(px);
    black2DPieceTextures = PieceSprites::Black(px);
    // Existing pieces hold the old sprite in their image, so each one is given its replacement.
    // The sprite lists are indexed by the numeric value of PieceTypes, so their order must match
    // that enum.
    auto restyle = [this](PieceController* piece) {
        if (!piece) return;
        auto* image = piece->GetComponent<rt::Image>();
        const auto& set = piece->GetColor() == PieceColors::WHITE ? white2DPieceTextures : black2DPieceTextures;
        if (image) image->sprite = set[static_cast<size_t>(piece->GetType())];
    };
    for (auto& piece : pieces) restyle(piece.Get());
    // The hint is restyled separately because InstantiatePiece keeps it out of pieces.
    restyle(promotionHint.Get());
}

// Anchors the square and its overlay to the top left corner of their parents. Rows count downwards
// from there, hence the negative y: with squareSize 50, column 2 and row 3 land at (100, -150).
void Chessboard2D::SetSquarePosition(SquareController* square) {
    if (!square) return;
    auto place = [&](rt::SceneObject* o, float extra) {
        if (!o) return;
        auto* r = rt::RectOf(o);
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetSizeDelta({squareSize + extra, squareSize + extra});
        r->SetAnchoredPosition({squareSize * square->GetColNum(), -squareSize * square->GetRowNum()});
    };
    // Squares end on fractions of a pixel; each reaches one pixel into its right and lower
    // neighbour, which is drawn after it, so no seam of the border shows between them.
    rt::Canvas* canvas = squareArea ? squareArea->RootCanvas() : nullptr;
    // One screen pixel in canvas units: 0.5 at a scale of 2. Without a usable scale, one unit is
    // taken as one pixel.
    const float pixel = canvas && canvas->ScaleFactor() > 0 ? 1.0f / canvas->ScaleFactor() : 1.0f;
    // Only the square in column 7 and row 7 gets no extra pixel. The overlay below keeps the exact
    // square size.
    place(square->GetSceneObject(), square->GetColNum() < 7 || square->GetRowNum() < 7 ? pixel : 0.0f);
    place(square->GetSquareOverlay(), 0);
}

// Sets size, anchors and pivot only; the place comes from PositionPiece. The centred pivot lets
// PieceTurn rotate a piece without shifting it off its square.
void Chessboard2D::SetPieceSize(PieceController* piece) {
    if (!piece) return;
    auto* r = rt::RectOf(piece->GetSceneObject());
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0.5f, 0.5f});
    // Exactly the sprite's pixels on screen: drawn one to one, never resampled.
    rt::Canvas* canvas = squareArea ? squareArea->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Converts the rounded pixel size back to canvas units. In the example of 56 pixels at scale
    // 1.25 the edge is 44.8, not the unrounded 45, so the image matches its sprite.
    const float edge = scale > 0 ? static_cast<float>(SquarePixelSize()) / scale : squareSize * pieceScale;
    r->SetSizeDelta({edge, edge});
}

// ---------------------------------------------------------------- squares and labels

void Chessboard2D::GenerateBoardSquares() {
    // Creates the squares in index order, a8 first and h1 last, each with an overlay in a separate
    // parent. Needs squareSize and the design to be set already.
    const auto& m = GetCurrentBoardDesignMaterials();
    bool light = true;
    int col = 0, row = 0;
    for (int i = 0; i < 64; ++i) {
        const std::string& label = ChessRules::SQUARE_LABELS[i];
        rt::SceneObject* squareObject = rt::SceneObject::Instantiate(square2DTemplate, squaresParent.Get());
        rt::SceneObject* overlay = rt::SceneObject::Instantiate(squareOverlay2DTemplate, squareOverlaysParent.Get());
        squareObject->SetName(label);
        overlay->SetName(label);
        auto* square = squareObject->GetComponent<SquareController2D>();
        squares.push_back(square);
        auto material = light ? m.boardWhiteSquaresMaterial : m.boardBlackSquaresMaterial;
        // Init comes before SetSquarePosition, which reads the column, row and overlay back from
        // the square.
        square->Init(overlay, label, col, row, light, this, material);
        SetSquarePosition(square);
        overlay->SetActive(false);
        square->SetSquareMaterial();
        // The colour does not flip at the end of a row, because the last square of one row and the
        // first of the next share a colour: h8 and a7 are both dark.
        if (++col == 8) {
            col = 0;
            ++row;
        } else {
            light = !light;
        }
    }
    if (boardBorder)
        if (auto* image = boardBorder->GetComponent<rt::Image>())
            image->color = m.boardBorderMaterial ? m.boardBorderMaterial->color : rt::Color::Black();
    ColorLabels();
}

void Chessboard2D::ColorLabels() {
    const auto& m = GetCurrentBoardDesignMaterials();
    // In-square labels take the colour of the other square colour; each label knows its square.
    if (boardLabelsInSquaresParent)
        for (auto* label : boardLabelsInSquaresParent->GetSceneObject()->GetComponentsInChildren<rt::Label>(true)) {
            const int index = ChessRules::getIndexForSquareLabel(label->GetSceneObject()->Tag());
            if (index < 0) continue;
            // Row plus column is even on light squares: a8 is index 0, sum 0, light; a1 is index
            // 56, sum 7 + 0, dark.
            label->color = LabelColorOn(m, (index / 8 + index % 8) % 2 == 0);
        }
    if (boardLabelsInBorderParent) {
        const rt::Color onBorder =
            m.boardWhiteSquaresMaterial ? m.boardWhiteSquaresMaterial->color.WithAlpha(1) : rt::Color::White();
        for (auto* label : boardLabelsInBorderParent->GetSceneObject()->GetComponentsInChildren<rt::Label>(true))
            label->color = onBorder;
    }
}

// Lays out both label styles from squareSize and borderSize, so it has to run again whenever those
// change. Without both label parents it does nothing, not even the colouring.
void Chessboard2D::SetBoardLabels() {
    if (!boardLabelsInSquaresParent || !boardLabelsInBorderParent) return;
    const bool inSquares = labelsPosition == LabelsPosition::IN_SQUARES;
    const bool inBorder = labelsPosition == LabelsPosition::IN_BORDER;
    boardLabelsInSquaresParent->GetSceneObject()->SetActive(inSquares);
    boardLabelsInBorderParent->GetSceneObject()->SetActive(inBorder);
    const float s = squareSize;
    const float pad = s * 0.06f;
    const float font = s * 0.2f;
    // Each label names its square in its tag; its corner follows from the set it belongs to.
    auto layout = [&](rt::SceneObject* set, bool letters, bool turned) {
        if (!set) return;
        for (auto* child : set->Children()) {
            auto* label = child->GetComponent<rt::Label>();
            const int index = ChessRules::getIndexForSquareLabel(child->Tag());
            if (!label || index < 0) continue;
            const int col = index % 8, row = index / 8;
            auto* r = rt::RectOf(child);
            r->SetAnchors({0, 1}, {0, 1});
            r->SetPivot({0.5f, 0.5f});
            // With a square of 100, pad is 6 and the label box is 88 wide, centred on the square.
            // Turning it by 180 degrees about its centre therefore keeps it within the same
            // square.
            r->SetSizeDelta({s - 2 * pad, s - 2 * pad});
            r->SetAnchoredPosition({s * col + s / 2, -s * row - s / 2});
            // A turned set sits on a turned board: the label turns with it to read upright, so
            // its corner on screen is the same as on an unturned board.
            r->SetLocalRotationZ(turned ? 180.0f : 0.0f);
            label->SetFontSize(font);
            label->SetFontStyle(true, false);
            label->SetAlignment(letters ? rt::TextAnchor::LOWER_RIGHT : rt::TextAnchor::UPPER_LEFT);
        }
    };
    layout(boardLabelsBlackTopLetters.Get(), true, false);
    layout(boardLabelsBlackTopNumbers.Get(), false, false);
    layout(boardLabelsWhiteTopLetters.Get(), true, true);
    layout(boardLabelsWhiteTopNumbers.Get(), false, true);

    if (inBorder && boardLabelsInBorderNumbersParent && boardLabelsInBorderLettersParent) {
        auto* numbers = boardLabelsInBorderNumbersParent.Get();
        // The numbers form a strip borderSize wide along the parent's left edge, shifted out by
        // its own width. The letters do the same below the bottom edge.
        numbers->SetAnchors({0, 0}, {0, 1});
        numbers->SetPivot({0, 0});
        numbers->SetSizeDelta({borderSize, 0});
        numbers->SetAnchoredPosition({-borderSize, 0});
        auto* letters = boardLabelsInBorderLettersParent.Get();
        letters->SetAnchors({0, 0}, {1, 0});
        letters->SetPivot({0, 0});
        letters->SetSizeDelta({0, borderSize});
        letters->SetAnchoredPosition({0, -borderSize});
        auto place = [&](rt::RectTransform* group, bool vertical) {
            const auto children = group->GetSceneObject()->Children();
            for (size_t i = 0; i < children.size(); ++i) {
                auto* r = rt::RectOf(children[i]);
                const float a = static_cast<float>(i) / 8, b = static_cast<float>(i + 1) / 8;
                // Each child fills one eighth of its strip. Vertical anchors count from the
                // bottom, so they are flipped: child 0 spans 7/8 to 1, the top eighth.
                if (vertical) r->SetAnchors({0, 1 - b}, {1, 1 - a});
                else r->SetAnchors({a, 0}, {b, 1});
                r->SetOffsetMin({0, 0});
                r->SetOffsetMax({0, 0});
                if (auto* l = children[i]->GetComponent<rt::Label>()) {
                    // The upper limit never drops below the lower one: a border of 20 allows up to
                    // 16, while a border of 3 gives 3.2 * 0.75 = 2.4 and is raised to 4.
                    l->SetAutoSize(true, 4, std::max(4.0f, borderSize * 0.8f));
                    l->SetAlignment(rt::TextAnchor::MIDDLE_CENTER);
                }
            }
        };
        place(numbers, true);
        place(letters, false);
        // Both edges use one size: the letters' size, once the layout has settled.
        rt::Handle<Chessboard2D> self(this);
        // The routine runs later, when the board or its labels may be gone, so it holds a handle
        // and checks it again before use.
        StartRoutine(ChessUtils::ExecuteAfterTime(0.2f, [self] {
            if (!self || !self->boardLabelsInBorderLettersParent || !self->boardLabelsInBorderNumbersParent) return;
            auto* first = self->boardLabelsInBorderLettersParent->GetSceneObject()->GetComponentInChildren<rt::Label>(true);
            if (!first) return;
            const float size = first->fontSize();
            for (auto* l : self->boardLabelsInBorderNumbersParent->GetSceneObject()->GetComponentsInChildren<rt::Label>(true)) {
                // Automatic sizing is switched off first so that it does not replace the size set
                // next.
                l->SetAutoSize(false);
                l->SetFontSize(size);
            }
        }));
    }
    ColorLabels();
}

// ---------------------------------------------------------------- pieces

float Chessboard2D::PieceTurn(PieceColors color) const {
    switch (boardRotation) {
        case BoardRotation::BLACK_TOP_PIECES_FACING_TOP: return 0;
        case BoardRotation::BLACK_TOP_PIECES_FACING_INWARDS: return color == PieceColors::BLACK ? 180.0f : 0.0f;
        case BoardRotation::WHITE_TOP_PIECES_FACING_TOP: return 180.0f;
        // On the turned area, black pieces at the bottom come out upright and white ones at the
        // top upside down, so both face inwards.
        case BoardRotation::WHITE_TOP_PIECES_FACING_INWARDS: return color == PieceColors::BLACK ? 180.0f : 0.0f;
    }
    return 0;
}

PieceController* Chessboard2D::InstantiatePiece(const std::string& pieceChar, int color, bool isCaptured,
                                                const std::string& targetSquareLabel, bool isPromotionHint) {
    PieceController* piece = InstantiatePiece2D(pieceChar, color, isCaptured, targetSquareLabel);
    if (!piece) return nullptr;
    SetPieceSize(piece);
    rt::RectOf(piece->GetSceneObject())->SetLocalRotationZ(PieceTurn(piece->GetColor()));
    // Keeps the king handles pointing at the latest king created for each colour.
    if (piece->GetType() == PieceTypes::KING) {
        if (piece->GetColor() == PieceColors::WHITE) whiteKing = piece;
        else blackKing = piece;
    }
    if (isPromotionHint) {
        if (auto* image = piece->GetComponent<rt::Image>()) image->color = rt::Color::White().WithAlpha(0.5f);
    } else {
        // Only real pieces join the list, so loops over pieces leave the half transparent hint
        // alone.
        pieces.push_back(piece);
    }
    return piece;
}

rt::Vector3 Chessboard2D::GetPiecePositionInsideSquare(PieceController* /*piece*/, int squareValue) const {
    // Square values count 16 to a row, unlike the 0 to 63 indexes with 8. Value 118 is column 6,
    // row 7; with squareSize 50 its centre is (325, -375).
    const int col = squareValue % 16, row = squareValue / 16;
    return {squareSize * col + squareSize / 2, -(squareSize * row + squareSize / 2), 0};
}

void Chessboard2D::PositionPiece(PieceController* piece, int squareValue) {
    // A value that maps to no square index is ignored, and the piece keeps its place and label.
    if (!piece || (ChessRules::getIndexForSquareValue(squareValue) < 0)) return;
    rt::RectOf(piece->GetSceneObject())->SetLocalPosition(GetPiecePositionInsideSquare(piece, squareValue));
    piece->SetSquareLabel(ChessRules::getLabelForSquareValue(squareValue));
}

void Chessboard2D::SmoothMovePieceTo(PieceController* piece, int fromSquare, int toSquare,
                                     Animations::Animation::Callback onComplete) {
    if (!piece) return;
    // The label changes at once, before the animation, so the piece already reports its target
    // square while it is still moving.
    piece->SetSquareLabel(ChessRules::getLabelForSquareValue(toSquare));
    const rt::Vector3 target = GetPiecePositionInsideSquare(piece, toSquare);
    const int dc = std::abs(toSquare % 16 - fromSquare % 16), dr = std::abs(toSquare / 16 - fromSquare / 16);
    // Duration follows the longer axis. From 118 to 85 is one column and two rows, so distance is
    // 2 and the move takes 0.18 seconds, or 0.09 with fastPieces.
    const int distance = std::max(dc, dr);
    const float duration = static_cast<float>(distance) * (fastPieces ? 0.045f : 0.09f);
    rt::SceneObject* object = piece->GetSceneObject();
    using P = Animations::Property;
    const auto law = Animations::SmoothingFunction::LERP;
    // A move along one axis animates only that coordinate and leaves the other untouched.
    if (dc && dr) Animations::AnimateObject(object, target.x, target.y, P::XY, duration, onComplete, law);
    else if (dc) Animations::AnimateObject(object, target.x, P::X, duration, onComplete, law);
    else if (dr) Animations::AnimateObject(object, target.y, P::Y, duration, onComplete, law);
}

// ---------------------------------------------------------------- rotation and design

void Chessboard2D::RotateBoard(std::optional<BoardRotation> newRotation) {
    // The base class receives the new rotation first, because BlackPiecesAreUp and PieceTurn below
    // read boardRotation.
    Chessboard::RotateBoard(newRotation);
    const bool turned = !BlackPiecesAreUp();
    // Turning the whole area spares the squares any new layout: their positions stay those of a
    // board with Black on top.
    if (squareArea) squareArea->SetLocalRotationZ(turned ? 180.0f : 0.0f);
    for (auto& piece : pieces)
        if (piece) rt::RectOf(piece->GetSceneObject())->SetLocalRotationZ(PieceTurn(piece->GetColor()));
    auto show = [](const rt::Handle<rt::SceneObject>& set, bool on) {
        if (set) set->SetActive(on);
    };
    show(boardLabelsWhiteTopLetters, turned);
    show(boardLabelsWhiteTopNumbers, turned);
    show(boardLabelsBlackTopLetters, !turned);
    show(boardLabelsBlackTopNumbers, !turned);
    if (boardLabelsInBorderParent)
        for (auto* group : {boardLabelsInBorderNumbersParent.Get(), boardLabelsInBorderLettersParent.Get()}) {
            if (!group) continue;
            // The border's labels stand outside the turn: they are rewritten for the side at the bottom.
            const auto children = group->GetSceneObject()->Children();
            const bool numbers = group == boardLabelsInBorderNumbersParent.Get();
            for (size_t i = 0; i < children.size(); ++i) {
                auto* l = children[i]->GetComponent<rt::Label>();
                if (!l) continue;
                const int k = turned ? 7 - static_cast<int>(i) : static_cast<int>(i);
                l->SetText(numbers ? std::string(1, static_cast<char>('8' - k)) : std::string(1, static_cast<char>('a' + k)));
                rt::RectOf(children[i])->SetLocalRotationZ(turned ? 180.0f : 0.0f);
            }
        }
}

void Chessboard2D::ChangeDesign(std::optional<int> designIndex) {
    // The base call comes first so that the materials read next belong to the chosen design; the
    // border and labels are then recoloured from them.
    Chessboard::ChangeDesign(designIndex);
    const auto& m = GetCurrentBoardDesignMaterials();
    if (boardBorder)
        if (auto* image = boardBorder->GetComponent<rt::Image>())
            image->color = m.boardBorderMaterial ? m.boardBorderMaterial->color : rt::Color::Black();
    ColorLabels();
}
