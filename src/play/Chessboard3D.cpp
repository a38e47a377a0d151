// The 3D board: squares, pieces, moves, rotation and design on meshes.
#include "play/Chessboard3D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "chess/ChessRules.h"
#include "play/PGNExplorer.h"
#include "runtime/Debug.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Toggle.h"

// Puts a chess position on meshes. Create builds the object tree and Init fills it: the old board
// goes, new squares are made, the view is turned, and template heights are read before pieces are
// placed. Squares are addressed by an index from 0 to 63 in row order and by a value of row * 16 +
// column; positions come from SquareCentre in the board's own frame. Turning the board therefore
// turns the root object and leaves those positions alone. Squares, border and pieces get their
// materials through LitMaterial.
Chessboard3D* Chessboard3D::Create(rt::SceneObject* parent) {
    rt::SceneObject* object = BuildTemplate(parent);
    return object ? object->GetComponent<Chessboard3D>() : nullptr;
}

std::shared_ptr<rt::Material> Chessboard3D::LitMaterial(const std::shared_ptr<BoardMaterial>& material) {
    // Board materials live as long as the design caches; a cache entry whose source is gone is made anew.
    static std::map<const BoardMaterial*, std::pair<std::weak_ptr<BoardMaterial>, std::shared_ptr<rt::Material>>> cache;
    if (!material) return nullptr;
    auto it = cache.find(material.get());
    // The key is a bare address, which a new material may get after an old one is freed. Comparing
    // the weak pointer with the caller's material catches that, and the entry is then overwritten
    // below. While the source lives, its first conversion is reused, so later edits to its colour
    // or texture do not show.
    if (it != cache.end() && it->second.first.lock() == material) return it->second.second;
    auto lit = std::make_shared<rt::Material>();
    const bool textured = material->texture && material->texture->texture && material->texture->texture->width() > 1;
    // A grain texture carries the colour itself; a one-pixel one is only the colour.
    lit->color = textured ? rt::Color::White().WithAlpha(material->color.a) : material->color;
    if (textured) lit->texture = material->texture->texture;
    lit->smoothness = material->smoothness;
    // For inputs from 0 to 1 this runs from 0.12 to 0.82; smoothness 0.5 with metallic 1 gives
    // 0.12 + 0.2 + 0.3 = 0.62.
    lit->specular = 0.12f + 0.4f * material->smoothness + 0.3f * material->metallic;
    cache[material.get()] = {material, lit};
    return lit;
}

// ---------------------------------------------------------------- Init

void Chessboard3D::Init(OnSquareClickedDelegate delegate, Chessboard* copyBoardFrom,
                        std::optional<std::string> initialFEN) {
    // A second call does nothing, even with another board or FEN.
    if (initialized) return;
    if (pgnExplorer) pgnExplorer->Reset();
    InitCommon(std::move(delegate), BoardViewType::VIEW_3D);
    SetBoardSize();
    RemoveMoveArrows();
    // GenerateBoardSquares appends to squares and expects the squares node to hold nothing else
    // live, so the old board has to go first.
    DestroyBoard();
    GenerateBoardSquares();
    WireSquareButtons();
    RotateBoard(boardRotation);
    // Must precede both copying and the FEN: pieces take their height and rotation from the lists
    // filled here, and would stand at height 0 without them.
    ReadPieceTemplates();
    if (copyBoardFrom) CopyPropertiesFrom(copyBoardFrom);
    if (initialFEN) RepositionPieces(*initialFEN);
    initialized = true;
}

// Fills three lists in step with pieceTemplates. An empty template still adds an entry to each, so
// a piece type's number stays a valid index into all of them.
void Chessboard3D::ReadPieceTemplates() {
    initialPieceYPositions.clear();
    initialPieceRotations.clear();
    pieceTemplateNames.clear();
    // Each template is built once, off the board, to read where it stands.
    rt::SceneObject* holder = rt::SceneObject::Create("Piece Templates", GetSceneObject());
    holder->SetActive(false);
    for (const auto& make : pieceTemplates) {
        rt::SceneObject* sample = make ? rt::SceneObject::Instantiate(make, holder) : nullptr;
        rt::Transform* t = sample ? sample->GetComponent<rt::Transform>() : nullptr;
        // The mesh is scaled by pieceScale, so its resting height has to grow with it: 0.05 in the
        // template becomes 0.07 at scale 1.4. Changing pieceScale afterwards needs the lists read
        // again.
        initialPieceYPositions.push_back(t ? t->localPosition().y * pieceScale : 0.0f);
        initialPieceRotations.push_back(t ? t->localRotation() : rt::Quaternion{});
        pieceTemplateNames.push_back(sample ? sample->Name() : std::string("Piece"));
    }
    rt::SceneObject::Destroy(holder);
}

// ---------------------------------------------------------------- sizing

void Chessboard3D::SetBoardSize() {
    if (uiCanvasBoard) squareSize = uiCanvasBoard->rect().width / 8.0f;
}

void Chessboard3D::SetBoardLabels() {}

void Chessboard3D::SetSquarePosition(SquareController* square) {
    if (!square) return;
    // Column 4, row 6 (e2) gives x = 4 * 0.125 - 0.4375 = 0.0625 and z = 0.4375 - 0.75 = -0.3125.
    // The overlay, if there is one, gets the same place as its square.
    const rt::Vector3 centre = SquareCentre(square->GetColNum(), square->GetRowNum());
    for (rt::SceneObject* o : {square->GetSceneObject(), square->GetSquareOverlay()}) {
        if (!o) continue;
        rt::Transform* t = rt::TransformOf(o);
        t->SetLocalScale({SQUARE, 1, SQUARE});
        t->SetLocalPosition(centre);
    }
}

void Chessboard3D::SetPieceSize(PieceController* piece) {
    if (piece) rt::TransformOf(piece->GetSceneObject())->SetLocalScale({pieceScale, pieceScale, pieceScale});
}

// ---------------------------------------------------------------- squares

void Chessboard3D::GenerateBoardSquares() {
    const auto& m = GetCurrentBoardDesignMaterials();
    bool light = true;
    int col = 0, row = 0;
    for (int i = 0; i < 64; ++i) {
        const std::string& label = ChessRules::SQUARE_LABELS[i];
        rt::SceneObject* squareObject = rt::SceneObject::Instantiate(square3DTemplate, squaresParent.Get());
        rt::SceneObject* overlay = rt::SceneObject::Instantiate(squareOverlay3DTemplate, squareOverlaysParent.Get());
        squareObject->SetName(label);
        overlay->SetName(label);
        auto* square = squareObject->GetComponent<SquareController3D>();
        squares.push_back(square);
        square->Init(overlay, label, col, row, light, this, light ? m.boardWhiteSquaresMaterial : m.boardBlackSquaresMaterial);
        SetSquarePosition(square);
        overlay->SetActive(false);
        square->SetSquareMaterial();
        // The colour does not flip at the end of a row, because the last square of a row and the
        // first of the next match: h8 and a7 are both dark.
        if (++col == 8) {
            col = 0;
            ++row;
        } else {
            light = !light;
        }
    }
    // A hit on a square names it by its place among its siblings: they must be exactly the squares.
    int live = 0;
    for (rt::SceneObject* child : squaresParent->Children()) {
        if (child->IsDestroyed()) continue;
        if (live >= static_cast<int>(squares.size()) || squares[live]->GetSceneObject() != child)
            rt::Debug::LogError("Chessboard3D: the squares node holds something other than the squares in order");
        ++live;
    }
    if (boardBorder) boardBorder->sharedMaterial = LitMaterial(m.boardBorderMaterial);
}

int Chessboard3D::SquareIndexForHit(rt::SceneObject* hit) const {
    if (!hit || hit->IsDestroyed()) return -1;
    if (hit->GetComponent<SquareController3D>() && hit->Parent() == squaresParent.Get()) {
        int index = 0;
        for (rt::SceneObject* sibling : hit->Parent()->Children()) {
            if (sibling == hit) return index;
            if (!sibling->IsDestroyed()) ++index;
        }
        return -1;
    }
    // A piece answers by its label, not by where it is drawn; since SmoothMovePieceTo sets the
    // label first, a piece still sliding already counts as standing on its target.
    if (auto* piece = hit->GetComponent<PieceController>(); piece && hit->Parent() == piecesParent.Get())
        return ChessRules::getIndexForSquareLabel(piece->GetSquareLabel());
    return -1;
}

void SquareController3D::Init(rt::SceneObject* overlay, std::string label, int col, int row, bool white,
                              Chessboard* board, std::shared_ptr<BoardMaterial> material) {
    squareOverlayGO = overlay;
    squareOverlay = overlay ? overlay->GetComponent<rt::MeshRenderer>() : nullptr;
    squareLabel = std::move(label);
    colNum = col;
    rowNum = row;
    isWhiteSquare = white;
    chessboard = board;
    originalMaterial = std::move(material);
    initialized = true;
}

void SquareController3D::SetSquareMaterial() {
    if (!initialized || !GetSceneObject() || IsDestroyed()) return;
    // The square keeps its own material whatever its state; a marker shows on the overlay alone,
    // so clearing one means hiding the overlay, with nothing to restore.
    if (meshRenderer) meshRenderer->sharedMaterial = Chessboard3D::LitMaterial(originalMaterial);
    if (!squareOverlayGO) return;
    auto marker = CurrentMarkerMaterial();
    if (marker && squareOverlay) squareOverlay->sharedMaterial = Chessboard3D::LitMaterial(marker);
    squareOverlayGO->SetActive(marker != nullptr);
}

// ---------------------------------------------------------------- pieces

PieceController* Chessboard3D::InstantiatePiece(const std::string& pieceChar, int color, bool /*isCaptured*/,
                                                const std::string& targetSquareLabel, bool isPromotionHint) {
    // An unknown letter gets a slot one past the last template, so the single check below rejects
    // it along with missing templates, and typeIt is dereferenced after that with a found entry.
    auto typeIt = ChessRules::String2PieceTypes.find(pieceChar);
    const size_t slot = typeIt == ChessRules::String2PieceTypes.end() ? pieceTemplates.size()
                                                                      : static_cast<size_t>(typeIt->second);
    if (slot >= pieceTemplates.size() || !pieceTemplates[slot] || !piecesParent) {
        rt::Debug::LogError("Chessboard3D.InstantiatePiece(): no such piece: " + pieceChar);
        return nullptr;
    }
    const PieceTypes type = typeIt->second;
    rt::SceneObject* object = rt::SceneObject::Instantiate(pieceTemplates[slot], piecesParent.Get());
    const bool white = color == ChessRules::WHITE;
    const std::string& templateName = slot < pieceTemplateNames.size() ? pieceTemplateNames[slot] : object->Name();
    // Keeps the template name up to its first space: "Knight Model" for White becomes "Knight-w".
    // Without a space, find returns npos and the whole name is kept.
    object->SetName(templateName.substr(0, templateName.find(' ')) + "-" + (white ? "w" : "b"));
    const float height = slot < initialPieceYPositions.size() ? initialPieceYPositions[slot] : 0.0f;
    rt::TransformOf(object)->SetLocalPosition({0, height, 0});
    auto* piece = object->GetComponent<PieceController>();
    if (!piece) piece = object->AddComponent<PieceController>();
    piece->Init(type, white ? PieceColors::WHITE : PieceColors::BLACK, targetSquareLabel);
    SetPieceSize(piece);
    if (type == PieceTypes::KING) {
        if (white) whiteKing = piece;
        else blackKing = piece;
    }
    StylePiece(piece, isPromotionHint);
    // A hint hangs under piecesParent like the others but is left out of pieces, so code that
    // walks that list passes it by.
    if (!isPromotionHint) pieces.push_back(piece);
    return piece;
}

void Chessboard3D::StylePiece(PieceController* piece, bool promotionHint) {
    auto* renderer = piece ? piece->GetComponent<rt::MeshRenderer>() : nullptr;
    if (!renderer) return;
    const auto& m = GetCurrentBoardDesignMaterials();
    const bool white = piece->GetColor() == PieceColors::WHITE;
    const auto& material = promotionHint ? (white ? m.materialWhitePiecesPromotionHint : m.materialBlackPiecesPromotionHint)
                                         : (white ? m.materialWhitePieces : m.materialBlackPieces);
    renderer->sharedMaterial = LitMaterial(material);
}

void Chessboard3D::PositionPiece(PieceController* piece, int squareValue) {
    if (!piece || ChessRules::getIndexForSquareValue(squareValue) < 0) return;
    const size_t slot = static_cast<size_t>(piece->GetType());
    const float height = slot < initialPieceYPositions.size() ? initialPieceYPositions[slot] : 0.0f;
    // For value 68, 68 % 16 = 4 and 68 / 16 = 4, the square e4, centred at x 0.0625 and z -0.0625.
    const rt::Vector3 centre = SquareCentre(squareValue % 16, squareValue / 16);
    rt::Transform* t = rt::TransformOf(piece->GetSceneObject());
    t->SetLocalPosition({centre.x, height, centre.z});
    rt::Quaternion upright = slot < initialPieceRotations.size() ? initialPieceRotations[slot] : rt::Quaternion{};
    // Black faces the other way: half a turn about the piece's own vertical axis, which keeps it
    // standing (a turn about its forward axis would stand it on its head).
    if (piece->GetColor() == PieceColors::BLACK) upright = upright * rt::Quaternion::AngleAxis(180, {0, 1, 0});
    t->SetLocalRotation(upright);
    piece->SetSquareLabel(ChessRules::getLabelForSquareValue(squareValue));
}

void Chessboard3D::SmoothMovePieceTo(PieceController* piece, int fromSquare, int toSquare,
                                     Animations::Animation::Callback onComplete) {
    if (!piece) return;
    piece->SetSquareLabel(ChessRules::getLabelForSquareValue(toSquare));
    const rt::Vector3 target = SquareCentre(toSquare % 16, toSquare / 16);
    const int dc = std::abs(toSquare % 16 - fromSquare % 16), dr = std::abs(toSquare / 16 - fromSquare / 16);
    // Time grows with the longer of the two distances, as a king would count steps: e2 to e4 takes
    // 2 * 0.09 = 0.18, g1 to f3 the same, and half of it with fastPieces.
    const float duration = static_cast<float>(std::max(dc, dr)) * (fastPieces ? 0.045f : 0.09f);
    rt::SceneObject* object = piece->GetSceneObject();
    using P = Animations::Property;
    const auto law = Animations::SmoothingFunction::LERP;
    // Only axes that change are animated, and height never is. A move to the same square starts no
    // animation and calls onComplete at once.
    if (dc && dr) Animations::AnimateObject(object, target.x, target.z, P::XZ, duration, onComplete, law);
    else if (dc) Animations::AnimateObject(object, target.x, P::X, duration, onComplete, law);
    else if (dr) Animations::AnimateObject(object, target.z, P::Z, duration, onComplete, law);
    else if (onComplete) onComplete();
}

// ---------------------------------------------------------------- rotation and design

void Chessboard3D::RotateBoard(std::optional<BoardRotation> newRotation) {
    // The base call comes first because BlackPiecesAreUp is read right after it and has to reflect
    // the new rotation.
    Chessboard::RotateBoard(newRotation);
    const bool turned = !BlackPiecesAreUp();
    rt::TransformOf(GetSceneObject())->SetLocalRotation(turned ? rt::Quaternion::AngleAxis(180, {0, 1, 0})
                                                               : rt::Quaternion{});
    auto show = [](const rt::Handle<rt::SceneObject>& set, bool on) {
        if (set) set->SetActive(on);
    };
    show(boardLabelsWhiteTopLetters, turned);
    show(boardLabelsWhiteTopNumbers, turned);
    show(boardLabelsBlackTopLetters, !turned);
    show(boardLabelsBlackTopNumbers, !turned);
}

void Chessboard3D::ChangeDesign(std::optional<int> designIndex) {
    Chessboard::ChangeDesign(designIndex);
    // Read after the base call, so that the border and pieces take the newly chosen design.
    const auto& m = GetCurrentBoardDesignMaterials();
    if (boardBorder) boardBorder->sharedMaterial = LitMaterial(m.boardBorderMaterial);
    // The promotion hint is not among the pieces: it keeps its hint material.
    for (auto& piece : pieces) StylePiece(piece.Get(), false);
}
