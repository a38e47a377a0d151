// The 3D board template: the object tree, the meshes of the board and the six pieces (made here,
// in code), the canvas that lies on the board, and the camera framing.
#include <cmath>

#include "chess/ChessRules.h"
#include "play/BoardSounds.h"
#include "play/Chessboard3D.h"
#include "play/PieceSprites.h"
#include "play/SquareController2D.h"
#include "play/XRPieceController.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Toggle.h"

namespace {

using rt::Mesh;
using rt::Vector2;
using rt::Vector3;

constexpr float PI = 3.14159265358979f;
// Profiles are drawn in squares (1 = one square's edge) and shrunk so that `pieceScale` brings
// them back to that size on the board.
constexpr float UNIT = Chessboard3D::SQUARE / 1.4f;
constexpr int SEGMENTS = 20;
// The canvas on the board: 800 units across the eight squares.
constexpr float CANVAS_UNITS = 800;

std::vector<Vector2> Scaled(std::vector<Vector2> profile) {
    for (auto& p : profile) p = p * UNIT;
    return profile;
}

// A rounded cap: a quarter-to-half circle of the profile, from `fromDeg` to 90 (the top).
void AddArc(std::vector<Vector2>& p, float cy, float r, float fromDeg, int steps = 7) {
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (90 - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * PI / 180;
        p.push_back({i == steps ? 0.0f : r * std::cos(a), cy + r * std::sin(a)});
    }
}

std::vector<Vector2> Base(float radius) {
    return {{0, 0}, {radius, 0}, {radius, 0.07f}, {radius - 0.04f, 0.10f}, {radius - 0.05f, 0.13f},
            {radius - 0.10f, 0.17f}};
}

rt::Matrix4x4 Place(Vector3 at, float yawDeg = 0) {
    return rt::Matrix4x4::TRS(at * UNIT, rt::Quaternion::AngleAxis(yawDeg, {0, 1, 0}), {1, 1, 1});
}

std::shared_ptr<Mesh> Pawn() {
    auto p = Base(0.34f);
    p.insert(p.end(), {{0.15f, 0.30f}, {0.11f, 0.42f}, {0.20f, 0.44f}, {0.20f, 0.47f}, {0.10f, 0.50f}});
    AddArc(p, 0.60f, 0.14f, -45);
    return Mesh::Lathe(Scaled(p), SEGMENTS);
}

std::shared_ptr<Mesh> Rook() {
    auto p = Base(0.36f);
    p.insert(p.end(), {{0.21f, 0.56f}, {0.28f, 0.60f}, {0.28f, 0.70f}, {0.19f, 0.70f}, {0.19f, 0.66f}, {0, 0.66f}});
    auto m = Mesh::Lathe(Scaled(p), SEGMENTS);
    // Battlements: six blocks on the rim.
    const auto merlon = Mesh::Box(Vector3{0.10f, 0.10f, 0.09f} * UNIT);
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 60 * PI / 180;
        m->Append(*merlon, Place({0.235f * std::cos(a), 0.75f, 0.235f * std::sin(a)}, -static_cast<float>(k) * 60 + 90));
    }
    return m;
}

std::shared_ptr<Mesh> Bishop() {
    auto p = Base(0.34f);
    p.insert(p.end(), {{0.13f, 0.46f}, {0.22f, 0.49f}, {0.22f, 0.52f}, {0.11f, 0.55f}});
    // The mitre: a pointed egg.
    for (int i = 0; i <= 8; ++i) {
        const float a = (-60 + 150 * static_cast<float>(i) / 8) * PI / 180;
        const float r = 0.16f * std::cos(a), y = 0.72f + 0.20f * std::sin(a);
        p.push_back({std::max(0.015f, r * (1 - 0.25f * std::max(0.0f, std::sin(a)))), y});
    }
    AddArc(p, 0.95f, 0.05f, -60, 5);
    return Mesh::Lathe(Scaled(p), SEGMENTS);
}

std::shared_ptr<Mesh> Queen() {
    auto p = Base(0.37f);
    p.insert(p.end(), {{0.14f, 0.62f}, {0.24f, 0.66f}, {0.24f, 0.69f}, {0.14f, 0.72f}, {0.27f, 0.93f},
                       {0.21f, 0.93f}, {0.14f, 0.96f}});
    AddArc(p, 0.98f, 0.07f, -20, 5);
    auto m = Mesh::Lathe(Scaled(p), SEGMENTS);
    // The crown's points.
    const auto point = Mesh::Box(Vector3{0.07f, 0.09f, 0.07f} * UNIT);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 45 * PI / 180;
        m->Append(*point, Place({0.245f * std::cos(a), 0.97f, 0.245f * std::sin(a)}, -static_cast<float>(k) * 45));
    }
    return m;
}

std::shared_ptr<Mesh> King() {
    auto p = Base(0.37f);
    p.insert(p.end(), {{0.15f, 0.64f}, {0.25f, 0.68f}, {0.25f, 0.71f}, {0.15f, 0.74f}, {0.25f, 0.93f},
                       {0.25f, 0.96f}, {0.10f, 0.99f}, {0, 1.0f}});
    auto m = Mesh::Lathe(Scaled(p), SEGMENTS);
    // The cross, facing the piece's forward.
    m->Append(*Mesh::Box(Vector3{0.07f, 0.26f, 0.07f} * UNIT), Place({0, 1.12f, 0}));
    m->Append(*Mesh::Box(Vector3{0.20f, 0.07f, 0.07f} * UNIT), Place({0, 1.15f, 0}));
    return m;
}

std::shared_ptr<Mesh> Knight() {
    auto p = Base(0.35f);
    p.push_back({0, 0.17f});
    auto m = Mesh::Lathe(Scaled(p), SEGMENTS);
    // The head in side view, (forward, up), nose towards +z.
    std::vector<Vector2> head = {{-0.25f, 0.16f}, {0.23f, 0.16f}, {0.19f, 0.32f}, {0.10f, 0.46f}, {0.30f, 0.56f},
                                 {0.35f, 0.63f}, {0.30f, 0.71f}, {0.12f, 0.85f}, {0.07f, 0.98f}, {-0.02f, 0.88f},
                                 {-0.13f, 0.86f}, {-0.21f, 0.74f}, {-0.25f, 0.56f}, {-0.29f, 0.36f}};
    m->Append(*Mesh::ExtrudeSide(Scaled(head), 0.26f * UNIT));
    // Eyes bulge a little on both sides.
    m->Append(*Mesh::Box(Vector3{0.30f, 0.05f, 0.06f} * UNIT), Place({0, 0.74f, 0.14f}));
    return m;
}

struct PieceKind {
    const char* name;
    std::shared_ptr<Mesh> (*mesh)();
    float yaw;  // the upright rotation about the vertical
};

// In piece-type order. The knight looks to the left of the side it belongs to, so both players
// see its head in profile.
const PieceKind KINDS[6] = {{"Pawn 3D", &Pawn, 0},   {"Knight 3D", &Knight, -90}, {"Bishop 3D", &Bishop, 0},
                            {"Rook 3D", &Rook, 0},   {"Queen 3D", &Queen, 0},     {"King 3D", &King, 0}};

const std::shared_ptr<Mesh>& MeshFor(int kind) {
    static std::shared_ptr<Mesh> meshes[6];
    if (!meshes[kind]) meshes[kind] = KINDS[kind].mesh();
    return meshes[kind];
}

template <bool XR>
rt::SceneObject* BuildPiece(rt::SceneObject* parent, int kind) {
    rt::SceneObject* o = rt::SceneObject::Create(KINDS[kind].name, parent);
    auto* t = rt::TransformOf(o);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(rt::Quaternion::AngleAxis(KINDS[kind].yaw, {0, 1, 0}));
    auto* renderer = o->AddComponent<rt::MeshRenderer>();
    renderer->mesh = MeshFor(kind);
    renderer->renderQueue = Chessboard3D::QUEUE_PIECES;
    auto* collider = o->AddComponent<rt::BoxCollider>();
    const Mesh& mesh = *renderer->mesh;
    // The body, not the flared foot: a ray aimed past a piece at the square behind it must miss it.
    collider->center = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const Vector3 extent = mesh.boundsMax - mesh.boundsMin;
    collider->size = {extent.x * 0.6f, extent.y, extent.z * 0.6f};
    if constexpr (XR) o->AddComponent<XRPieceController>();
    else o->AddComponent<PieceController>();
    return o;
}

template <bool XR, int K>
rt::SceneObject* BuildPieceOf(rt::SceneObject* parent) {
    return BuildPiece<XR>(parent, K);
}

std::shared_ptr<Mesh> SquareMesh() {
    static auto mesh = Mesh::QuadUp();
    return mesh;
}

rt::SceneObject* BuildSquare(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Square", parent);
    rt::TransformOf(o);
    auto* renderer = o->AddComponent<rt::MeshRenderer>();
    renderer->mesh = SquareMesh();
    renderer->renderQueue = Chessboard3D::QUEUE_SQUARES;
    auto* collider = o->AddComponent<rt::BoxCollider>();
    collider->center = {0, -0.01f, 0};
    collider->size = {1, 0.02f, 1};
    auto* button = o->AddComponent<SquareButton>();
    button->colors.highlightedColor = rt::Color::White();
    button->colors.selectedColor = rt::Color::White();
    auto* square = o->AddComponent<SquareController3D>();
    square->buttonGO = button;
    square->meshRenderer = renderer;
    return o;
}

rt::SceneObject* BuildOverlay(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Overlay", parent);
    rt::TransformOf(o);
    auto* renderer = o->AddComponent<rt::MeshRenderer>();
    // Just above the square, so it covers it without touching.
    static auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->Append(*Mesh::QuadUp(), rt::Matrix4x4::TRS({0, 0.002f, 0}, {}, {1, 1, 1}));
        return m;
    }();
    renderer->mesh = mesh;
    renderer->renderQueue = Chessboard3D::QUEUE_OVERLAYS;
    return o;
}

// The arrow of the board canvas: a shaft and a head, pointing up from its pivot at the bottom centre.
rt::SceneObject* BuildArrow(rt::SceneObject* parent) {
    constexpr rt::Color ARROW = rt::Color::FromRGBA8(0xF2, 0x9D, 0x2B, 0xD8);
    rt::SceneObject* o = rt::SceneObject::Create("MoveArrow", parent);
    auto* r = rt::RectOf(o);
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0.5f, 0});
    auto* hit = o->AddComponent<rt::Image>();
    hit->color = rt::Color::Clear();
    auto* button = o->AddComponent<rt::Button>();
    button->targetGraphic = rt::Handle<rt::Graphic>(hit);
    rt::SceneObject* shaft = rt::SceneObject::Create("Shaft", o);
    auto* sr = rt::RectOf(shaft);
    sr->SetAnchors({0.5f, 0}, {0.5f, 1});
    sr->SetPivot({0.5f, 0});
    shaft->AddComponent<rt::Image>()->color = ARROW;
    rt::SceneObject* head = rt::SceneObject::Create("Head", o);
    auto* hr = rt::RectOf(head);
    hr->SetAnchors({0, 1}, {1, 1});
    hr->SetPivot({0.5f, 1});
    auto* headImage = head->AddComponent<rt::Image>();
    headImage->sprite = PieceSprites::ArrowHead();
    headImage->color = ARROW;
    return o;
}

// The flat piece the player panels show for a captured piece: an image the panel sizes and fills.
rt::SceneObject* BuildCapturedPiece(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("Piece", parent);
    rt::RectOf(o);
    o->AddComponent<rt::Image>()->raycastTarget = false;
    o->AddComponent<PieceController>();
    return o;
}

rt::SceneObject* Group(rt::SceneObject* parent, const char* name) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    rt::TransformOf(o);
    return o;
}

rt::SceneObject* CanvasGroupNode(rt::SceneObject* parent, const char* name) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    auto* r = rt::RectOf(o);
    r->StretchToParent();
    r->SetPivot({0, 1});
    return o;
}

}  // namespace

std::vector<rt::SceneObject::Template> Chessboard3D::PieceTemplates(bool xr) {
    if (xr)
        return {&BuildPieceOf<true, 0>, &BuildPieceOf<true, 1>, &BuildPieceOf<true, 2>,
                &BuildPieceOf<true, 3>, &BuildPieceOf<true, 4>, &BuildPieceOf<true, 5>};
    return {&BuildPieceOf<false, 0>, &BuildPieceOf<false, 1>, &BuildPieceOf<false, 2>,
            &BuildPieceOf<false, 3>, &BuildPieceOf<false, 4>, &BuildPieceOf<false, 5>};
}

rt::SceneObject* Chessboard3D::BuildTemplate(rt::SceneObject* parent) {
    rt::SceneObject* root = rt::SceneObject::Create("Chessboard3D", parent);
    rt::TransformOf(root);
    auto* board = root->AddComponent<Chessboard3D>();
    board->canvasGroup = root->AddComponent<rt::CanvasGroup>();

    rt::SceneObject* border = Group(root, "Board Border");
    auto* borderRenderer = border->AddComponent<rt::MeshRenderer>();
    // The frame: a slab a little wider than the squares, its top just under them.
    borderRenderer->mesh = Mesh::Box({1.1f, 0.06f, 1.1f}, {0, -0.0305f, 0});
    borderRenderer->renderQueue = QUEUE_BORDER;
    board->boardBorder = borderRenderer;

    board->squaresParent = Group(root, "Squares");
    board->squareOverlaysParent = Group(root, "Overlays");
    board->piecesParent = Group(root, "Pieces");

    // The canvas lies on the squares: x along the files, y towards rank 8, 800 units across.
    rt::SceneObject* canvasObject = rt::SceneObject::Create("UI Canvas Board", root);
    auto* canvasRect = rt::RectOf(canvasObject);
    canvasRect->SetSizeDelta({CANVAS_UNITS, CANVAS_UNITS});
    canvasObject->AddComponent<rt::Canvas>();
    canvasObject->AddComponent<rt::WorldSpaceCanvas>()->renderQueue = QUEUE_CANVAS;
    auto* canvasPlace = rt::TransformOf(canvasObject);
    canvasPlace->SetLocalPosition({0, 0.004f, 0});
    canvasPlace->SetLocalRotation(rt::Quaternion::AngleAxis(90, {1, 0, 0}));
    canvasPlace->SetLocalScale({1 / CANVAS_UNITS, 1 / CANVAS_UNITS, 1 / CANVAS_UNITS});
    board->uiCanvasBoard = canvasRect;
    board->moveArrowsParent = CanvasGroupNode(canvasObject, "MoveArrows");
    rt::SceneObject* inSquares = CanvasGroupNode(canvasObject, "LabelsInSquares");
    board->boardLabelsInSquaresParent = rt::RectOf(inSquares);
    board->boardLabelsBlackTopLetters = CanvasGroupNode(inSquares, "BlackTopLetters");
    board->boardLabelsBlackTopNumbers = CanvasGroupNode(inSquares, "BlackTopNumbers");
    board->boardLabelsWhiteTopLetters = CanvasGroupNode(inSquares, "WhiteTopLetters");
    board->boardLabelsWhiteTopNumbers = CanvasGroupNode(inSquares, "WhiteTopNumbers");
    rt::SceneObject* inBorder = CanvasGroupNode(canvasObject, "LabelsInBorder");
    board->boardLabelsInBorderParent = rt::RectOf(inBorder);
    board->boardLabelsInBorderNumbersParent = rt::RectOf(CanvasGroupNode(inBorder, "Numbers"));
    board->boardLabelsInBorderLettersParent = rt::RectOf(CanvasGroupNode(inBorder, "Letters"));

    board->square3DTemplate = &BuildSquare;
    board->squareOverlay3DTemplate = &BuildOverlay;
    board->moveArrowTemplate = &BuildArrow;
    board->piece2DTemplate = &BuildCapturedPiece;
    board->pieceTemplates = PieceTemplates(false);

    rt::SceneObject* sounds = rt::SceneObject::Create("Sounds", root);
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

// ---------------------------------------------------------------- camera framing

void Chessboard3D::FrameCamera(rt::Camera* camera, rt::Transform* boardTransform, rt::Rect target, int sw, int sh) {
    if (!camera || sw <= 0 || sh <= 0 || target.width <= 0 || target.height <= 0) return;
    const Vector3 centre = boardTransform ? boardTransform->position() : Vector3{};
    // From behind White, looking down at the board at a fixed pitch.
    constexpr float PITCH = 52, DISTANCE = 2.4f;
    const float pitch = PITCH * PI / 180;
    const Vector3 eye = centre + Vector3{0, DISTANCE * std::sin(pitch), -DISTANCE * std::cos(pitch)};
    auto* t = rt::TransformOf(camera->GetSceneObject());
    t->SetLocalPosition(eye);
    t->SetLocalRotation(rt::Quaternion::LookRotation(centre - eye));
    camera->rect = {0, 0, 1, 1};
    camera->lensShift = {0, 0};
    camera->fieldOfView = 40;
    // The frame and the tops of the tallest pieces on the first and last ranks must be seen.
    std::vector<Vector3> corners;
    for (float x : {-0.55f, 0.55f})
        for (float z : {-0.55f, 0.55f}) corners.push_back(centre + Vector3{x, 0, z});
    for (float x : {-0.45f, 0.45f})
        for (float z : {-0.45f, 0.45f}) corners.push_back(centre + Vector3{x, 0.16f, z});
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vector3& c : corners) {
        const Vector3 s = camera->WorldToScreenPoint(c, sw, sh);
        const float nx = s.x / static_cast<float>(sw) * 2 - 1, ny = s.y / static_cast<float>(sh) * 2 - 1;
        x0 = std::min(x0, nx);
        x1 = std::max(x1, nx);
        y0 = std::min(y0, ny);
        y1 = std::max(y1, ny);
    }
    const float tx0 = target.x / static_cast<float>(sw) * 2 - 1, tx1 = target.xMax() / static_cast<float>(sw) * 2 - 1;
    const float ty0 = target.y / static_cast<float>(sh) * 2 - 1, ty1 = target.yMax() / static_cast<float>(sh) * 2 - 1;
    if (x1 <= x0 || y1 <= y0) return;
    // Scaling the focal length scales the image about the viewport's centre; the lens shift then
    // moves it onto the target.
    const float k = std::min((tx1 - tx0) / (x1 - x0), (ty1 - ty0) / (y1 - y0));
    const float focal = 1 / std::tan(camera->fieldOfView * PI / 360) * k;
    camera->fieldOfView = 2 * std::atan(1 / focal) * 180 / PI;
    camera->lensShift = {(tx0 + tx1) / 2 - (x0 + x1) / 2 * k, (ty0 + ty1) / 2 - (y0 + y1) / 2 * k};
}
