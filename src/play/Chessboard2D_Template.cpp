// The 2D board template: the object tree a board is made of, written in code.
#include "chess/ChessRules.h"
#include "play/Chessboard2D.h"
#include "play/BoardSounds.h"
#include "play/PieceSprites.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"

namespace {

// Builds the object tree of a flat board and hands its parts to the board component, without
// sizing the board or placing anything on it. BuildTemplate nests square area, border and inner
// board, then hangs the layers for squares, overlays, labels, pieces and arrows inside the inner
// board. Squares, overlays, pieces and arrows are not created here: their builder functions are
// stored on the component as templates, to be run once per instance. The coordinate labels and
// sound sources are made straight away.
rt::SceneObject* Stretched(rt::SceneObject* parent, const std::string& name, rt::Vector2 pivot = {0.5f, 0.5f}) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    auto* r = rt::RectOf(o);
    r->StretchToParent();
    r->SetPivot(pivot);
    return o;
}

// A square: its image and button. The button shows no tint of its own (markers show the state),
// except a slight darkening while pressed; a preview's disabled squares keep their colours.
rt::SceneObject* BuildSquare(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Square", parent);
    rt::RectOf(o);
    auto* image = o->AddComponent<rt::Image>();
    auto* button = o->AddComponent<SquareButton>();
    button->targetGraphic = rt::Handle<rt::Graphic>(image);
    button->colors.highlightedColor = rt::Color::White();
    button->colors.selectedColor = rt::Color::White();
    button->colors.disabledColor = rt::Color::White();
    button->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
    auto* square = o->AddComponent<SquareController2D>();
    square->buttonGO = button;
    square->image = image;
    return o;
}

rt::SceneObject* BuildOverlay(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Overlay", parent);
    rt::RectOf(o);
    // The overlay layer comes after the squares, so its images must not take pointer hits, or they
    // would cover the square buttons below.
    o->AddComponent<rt::Image>()->raycastTarget = false;
    return o;
}

// A piece starts without sprite, type, colour or square; those come after instantiation. Its image
// ignores the pointer, so a click on a piece reaches the button of the square under it.
rt::SceneObject* BuildPiece(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Piece", parent);
    rt::RectOf(o);
    o->AddComponent<rt::Image>()->raycastTarget = false;
    o->AddComponent<rt::Canvas>();
    o->AddComponent<PieceController>();
    return o;
}

// An arrow drawn in code: a shaft and a head, pointing up from its pivot at the bottom centre.
rt::SceneObject* BuildArrow(rt::SceneObject* parent) {
    constexpr rt::Color ARROW = rt::Color::FromRGBA8(0xF2, 0x9D, 0x2B, 0xC8);
    rt::SceneObject* o = rt::SceneObject::Create("MoveArrow", parent);
    auto* r = rt::RectOf(o);
    r->SetAnchors({0, 1}, {0, 1});
    // Puts the arrow's tail at its position, so turning or lengthening the arrow leaves the tail
    // where it is.
    r->SetPivot({0.5f, 0});
    auto* hit = o->AddComponent<rt::Image>();
    hit->color = rt::Color::Clear();
    auto* button = o->AddComponent<rt::Button>();
    button->targetGraphic = rt::Handle<rt::Graphic>(hit);
    // The head keeps its shape whatever the length: it is a fixed share of the arrow's width.
    rt::SceneObject* shaft = rt::SceneObject::Create("Shaft", o);
    auto* sr = rt::RectOf(shaft);
    // Both x anchors sit at the middle and both offsets are zero, so the shaft follows the arrow's
    // height but has no width until one is set.
    sr->SetAnchors({0.5f, 0}, {0.5f, 1});
    sr->SetPivot({0.5f, 0});
    sr->SetOffsetMin({0, 0});
    sr->SetOffsetMax({0, 0});
    auto* shaftImage = shaft->AddComponent<rt::Image>();
    shaftImage->color = ARROW;
    rt::SceneObject* head = rt::SceneObject::Create("Head", o);
    auto* hr = rt::RectOf(head);
    hr->SetAnchors({0, 1}, {1, 1});
    hr->SetPivot({0.5f, 1});
    auto* headImage = head->AddComponent<rt::Image>();
    headImage->sprite = PieceSprites::ArrowHead();
    headImage->color = ARROW;
    return o;
}

// Makes the eight labels of one row or column. SQUARE_LABELS runs row by row from a8, so letters
// with fixed 7 and k 2 give 7 * 8 + 2 = 58, square c1, text "c"; numbers with fixed 0 and k 3 give
// 3 * 8 + 0 = 24, square a5, text "5".
rt::SceneObject* LabelSet(rt::SceneObject* parent, const std::string& name, bool letters, int fixed) {
    rt::SceneObject* set = Stretched(parent, name, {0, 1});
    for (int k = 0; k < 8; ++k) {
        // Letters run along a row (fixed), numbers down a column (fixed).
        const int index = letters ? fixed * 8 + k : k * 8 + fixed;
        const std::string& square = ChessRules::SQUARE_LABELS[index];
        auto* label = rt::UIFactory::CreateLabel(set, square, std::string(1, letters ? square[0] : square[1]), 10);
        label->GetSceneObject()->SetTag(square);
        label->SetRichText(false);
    }
    return set;
}

}  // namespace

rt::SceneObject* Chessboard2D::BuildTemplate(rt::SceneObject* parent) {
    rt::SceneObject* root = Stretched(parent, "Chessboard2D");
    auto* board = root->AddComponent<Chessboard2D>();
    board->canvasGroup = root->AddComponent<rt::CanvasGroup>();

    rt::SceneObject* area = Stretched(root, "SquareArea");
    board->squareArea = rt::RectOf(area);
    rt::SceneObject* border = Stretched(area, "Border");
    border->AddComponent<rt::Image>()->raycastTarget = false;
    board->boardBorder = rt::RectOf(border);
    rt::SceneObject* inner = Stretched(border, "InnerBoard", {0, 1});
    board->innerBoard = rt::RectOf(inner);

    // These layers are siblings, and a canvas draws siblings in order, so overlays must follow
    // squares, and pieces and arrows must come after both. Moving a line here changes what covers
    // what.
    board->squaresParent = Stretched(inner, "Squares", {0, 1});
    board->squareOverlaysParent = Stretched(inner, "Overlays", {0, 1});
    rt::SceneObject* inSquares = Stretched(inner, "LabelsInSquares", {0, 1});
    board->boardLabelsInSquaresParent = rt::RectOf(inSquares);
    // With Black on top, the near row is row 7 and the left column is column 0. With White on top
    // the board is turned by half, so row 0 is near and column 7 is left, hence the swapped
    // numbers below.
    board->boardLabelsBlackTopLetters = LabelSet(inSquares, "BlackTopLetters", true, 7);
    board->boardLabelsBlackTopNumbers = LabelSet(inSquares, "BlackTopNumbers", false, 0);
    board->boardLabelsWhiteTopLetters = LabelSet(inSquares, "WhiteTopLetters", true, 0);
    board->boardLabelsWhiteTopNumbers = LabelSet(inSquares, "WhiteTopNumbers", false, 7);
    rt::SceneObject* inBorder = Stretched(inner, "LabelsInBorder", {0, 1});
    board->boardLabelsInBorderParent = rt::RectOf(inBorder);
    rt::SceneObject* numbers = rt::SceneObject::Create("Numbers", inBorder);
    rt::SceneObject* letters = rt::SceneObject::Create("Letters", inBorder);
    for (int k = 0; k < 8; ++k) {
        rt::UIFactory::CreateLabel(numbers, "Number", std::string(1, static_cast<char>('8' - k)), 10);
        rt::UIFactory::CreateLabel(letters, "Letter", std::string(1, static_cast<char>('a' + k)), 10);
    }
    board->boardLabelsInBorderNumbersParent = rt::RectOf(numbers);
    board->boardLabelsInBorderLettersParent = rt::RectOf(letters);
    // Matches the default labelsPosition, IN_SQUARES: just one of the two label groups is active
    // at the start.
    inBorder->SetActive(false);
    board->piecesParent = Stretched(inner, "Pieces", {0, 1});
    board->moveArrowsParent = Stretched(inner, "MoveArrows", {0, 1});

    board->square2DTemplate = &BuildSquare;
    board->squareOverlay2DTemplate = &BuildOverlay;
    board->piece2DTemplate = &BuildPiece;
    board->moveArrowTemplate = &BuildArrow;

    rt::SceneObject* sounds = rt::SceneObject::Create("Sounds", root);
    // One source per clip, so choosing a move sound means choosing a source. The clips must not be
    // null, as their names are read here.
    for (const auto& clip : BoardSounds::MoveClips()) {
        auto* source = rt::SceneObject::Create(clip->name(), sounds)->AddComponent<rt::AudioSource>();
        source->clip = clip;
        board->audioPieceMoves.push_back(source);
    }
    auto* capture = rt::SceneObject::Create("capture", sounds)->AddComponent<rt::AudioSource>();
    capture->clip = BoardSounds::CaptureClip();
    board->audioPieceCaptures.push_back(capture);
    return root;
}
