// The "Play" scene's layout, one builder for both orientations. Portrait (1080x1920): top menu,
// opponent's panel, the board at full width, our panel, the move line, the bottom menu.
// Landscape (1920x1080): the board at full height on the left, the menu, panels and move line in
// the column beside it. Both layers carry the promotion selector and the curtain.
#include "play/ScenePlay_Layout.h"

#include "core/EnvironmentAudio.h"
#include "core/Game.h"
#include "play/BoardSettingsDialog.h"
#include "play/ChatOverlay.h"
#include "play/GameControlsDialog.h"
#include "play/PGNExplorer.h"
#include "play/PlayerStats.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UIFactory.h"
#include "ui/InputDialog.h"
#include "ui/SideMenuScenePlay.h"
#include "ui/Snackbar.h"
#include "ui/Theme.h"

namespace {

using rt::Vector2;

rt::RectTransform* Rect(rt::SceneObject* o) { return o->GetComponent<rt::RectTransform>(); }

// Places a rectangle by its top-left corner, measured from the parent's top-left corner.
void PlaceTopLeft(rt::SceneObject* o, float x, float y, float w, float h) {
    auto* r = Rect(o);
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetAnchoredPosition({x, -y});
    r->SetSizeDelta({w, h});
}

void Stretch(rt::SceneObject* o) { Rect(o)->StretchToParent(); }

rt::SceneObject* Panel(rt::SceneObject* parent, const char* name, rt::Color color, float x, float y, float w, float h) {
    rt::SceneObject* o = rt::UIFactory::CreatePanel(parent, name, color);
    PlaceTopLeft(o, x, y, w, h);
    return o;
}

rt::SceneObject* Empty(rt::SceneObject* parent, const char* name, float x, float y, float w, float h) {
    rt::SceneObject* o = rt::UIFactory::CreateObject(parent, name, {w, h});
    PlaceTopLeft(o, x, y, w, h);
    return o;
}

rt::Button* MenuButton(rt::SceneObject* parent, const char* name, const char* text, float x, float y, float w, float h) {
    rt::Button* b = rt::UIFactory::CreateButton(parent, name, text, {w, h});
    PlaceTopLeft(b->GetSceneObject(), x, y, w, h);
    if (auto* image = b->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::BUTTON;
    b->colors.normalColor = rt::Color::White();
    b->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    b->colors.pressedColor = Theme::BUTTON_PRESSED;
    b->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    b->colors.disabledColor = Theme::BUTTON_DISABLED;
    if (auto* label = b->GetSceneObject()->GetComponentInChildren<rt::Label>()) {
        label->color = Theme::TEXT;
        label->SetFontSize(Theme::TEXT_BODY_SMALL);
        label->SetFontStyle(true, false);
    }
    return b;
}

// The chat button keeps its unread count in "Image/Text".
void ChatButton(rt::SceneObject* parent, float x, float y, float size) {
    rt::Button* chat = MenuButton(parent, "Btn Chat", "\xE2\x9C\x89", x, y, size, size);
    rt::SceneObject* image = rt::UIFactory::CreateObject(chat->GetSceneObject(), "Image", {56, 56});
    PlaceTopLeft(image, size - 60, 4, 56, 56);
    rt::UIFactory::CreateLabel(image, "Text", "", Theme::TEXT_CAPTION, Theme::ACCENT);
    chat->GetSceneObject()->SetActive(false);
}

void PromotionSelector(rt::SceneObject* layer, Vector2 layerSize, float buttonSize) {
    rt::SceneObject* root = rt::UIFactory::CreateObject(layer, "Promotion Selector", layerSize);
    Stretch(root);
    rt::Button* overlay = rt::UIFactory::CreateButton(root, "Overlay", "", layerSize);
    Stretch(overlay->GetSceneObject());
    if (auto* image = overlay->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::OVERLAY_DIM;
    overlay->colors = {};
    overlay->GetSceneObject()->AddComponent<rt::CanvasGroup>();

    const float pad = Theme::DIALOG_PADDING;
    const float w = 4 * buttonSize + 3 * Theme::SPACING_S + 2 * pad;
    const float h = buttonSize + 2 * pad;
    rt::SceneObject* background = rt::UIFactory::CreatePanel(root, "Background", Theme::SURFACE_RAISED);
    auto* r = Rect(background);
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition({0, 0});
    r->SetSizeDelta({w, h});
    rt::Button* close = MenuButton(background, "Btn Close", "\xC3\x97", w - 56, 0, 56, 56);

    auto* dialog = root->AddComponent<PromotionSelectorDialog>();
    dialog->dialogBackground = background;
    dialog->btnClose = close;
    dialog->modalDialogOverlay = overlay->GetSceneObject();
    const char* names[4] = {"Btn Queen", "Btn Knight", "Btn Rook", "Btn Bishop"};
    rt::Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = MenuButton(background, names[i], "", pad + i * (buttonSize + Theme::SPACING_S), pad, buttonSize,
                                buttonSize);
        if (auto* label = buttons[i]->GetSceneObject()->GetComponentInChildren<rt::Label>()) {
            label->SetFontSize(buttonSize * 0.6f);
            label->SetFontStyle(false, false);
            label->SetWrap(false);
        }
    }
    for (int i = 0; i < 4; ++i) {
        buttons[i]->navigation.mode = rt::Navigation::Mode::EXPLICIT;
        buttons[i]->navigation.selectOnLeft = buttons[(i + 3) % 4];
        buttons[i]->navigation.selectOnRight = buttons[(i + 1) % 4];
    }
    dialog->btnQueen = buttons[0];
    dialog->btnKnight = buttons[1];
    dialog->btnRook = buttons[2];
    dialog->btnBishop = buttons[3];
}

void Panels(rt::SceneObject* container, float width) {
    PlayerStats::Create(container, PieceColors::BLACK, width);
    PlayerStats::Create(container, PieceColors::WHITE, width);
}

void MoveLine(rt::SceneObject* container) {
    PGNExplorer::Create(container, Theme::TEXT_BODY_SMALL);
}

void Curtain(rt::SceneObject* layer) {
    rt::SceneObject* overlay = rt::UIFactory::CreatePanel(layer, "FullScreen Overlay", Theme::BACKGROUND);
    overlay->AddComponent<rt::CanvasGroup>();
}

rt::SceneObject* Layer(rt::SceneObject* scene, const char* name, Vector2 size) {
    rt::SceneObject* layer = rt::UIFactory::CreateCanvas(name, size, 0, scene);
    rt::UIFactory::CreatePanel(layer, "Background", Theme::BACKGROUND);
    return layer;
}

void BuildPortrait(rt::SceneObject* scene) {
    const float W = ScenePlayLayout::PORTRAIT_SIZE.x, H = ScenePlayLayout::PORTRAIT_SIZE.y;
    rt::SceneObject* layer = Layer(scene, "UI Layer Portrait", ScenePlayLayout::PORTRAIT_SIZE);
    const float topH = Theme::TOP_BAR_HEIGHT;
    rt::SceneObject* top = Empty(layer, "Top Area", 0, 0, W, topH);
    rt::SceneObject* topBackground = rt::UIFactory::CreatePanel(top, "Background", Theme::TOP_BAR);
    rt::SceneObject* topMenu = Empty(topBackground, "Top Menu", 0, 0, W, topH);
    const float iconSize = Theme::ICON_BUTTON_SIZE;
    const float iconY = (topH - iconSize) / 2;
    MenuButton(topMenu, "Btn Menu", "\xE2\x98\xB0", Theme::SPACING_M, iconY, iconSize, iconSize);
    ChatButton(topMenu, W - Theme::SPACING_M - iconSize, iconY, iconSize);
    Empty(topBackground, "AnalysisLine", 0, topH - 12, W, 12);

    const float panelH = ScenePlayLayout::PANEL_HEIGHT;
    const float boardY = topH + panelH + Theme::SPACING_S;
    Empty(layer, "Chessboard", 0, boardY, W, W);
    // The panels are placed above and below the board's centre by the scene (they swap with it).
    Panels(Empty(layer, "Player Stats", 0, boardY, W, W), W - 2 * Theme::SPACING_M);
    MoveLine(Empty(layer, "PGN Explorer", Theme::SPACING_M, boardY + W + 2 * Theme::SPACING_S + panelH,
                   W - 2 * Theme::SPACING_M, ScenePlayLayout::MOVE_LINE_HEIGHT));

    const float bottomH = Theme::BUTTON_HEIGHT + 2 * Theme::SPACING_S;
    rt::SceneObject* bottom = Panel(layer, "Bottom Menu", Theme::TOP_BAR, 0, H - bottomH, W, bottomH);
    const float bw = (W - 3 * Theme::SPACING_M) / 2;
    MenuButton(bottom, "btnHint", "SUGGEST A MOVE", Theme::SPACING_M, Theme::SPACING_S, bw, Theme::BUTTON_HEIGHT);
    MenuButton(bottom, "btnUndo", "UNDO", 2 * Theme::SPACING_M + bw, Theme::SPACING_S, bw, Theme::BUTTON_HEIGHT);

    Empty(layer, "Analysis", 0, topH, W, 60)->SetActive(false);
    Empty(layer, "Navigation", 0, H - bottomH, W, bottomH)->SetActive(false);
    // Over the opponent's panel and the board, under the top menu with its chat button.
    ChatOverlay::Create(layer, 0, topH, W, boardY + W - topH);
    SideMenu::Create<SideMenuScenePlay>(layer, Game::DeviceOrientation::Portrait, "Side Menu", false);
    Snackbar::Create(layer, Game::DeviceOrientation::Portrait);
    PromotionSelector(layer, ScenePlayLayout::PORTRAIT_SIZE, 200);
    BoardSettingsDialog::Create(layer, false);
    GameControlsDialog::Create(layer, false);
    InputDialog::Create(layer, Game::DeviceOrientation::Portrait);
    Curtain(layer);
}

void BuildLandscape(rt::SceneObject* scene) {
    const float W = ScenePlayLayout::LANDSCAPE_SIZE.x, H = ScenePlayLayout::LANDSCAPE_SIZE.y;
    rt::SceneObject* layer = Layer(scene, "UI Layer Landscape", ScenePlayLayout::LANDSCAPE_SIZE);
    Empty(layer, "Chessboard", 0, 0, H, H);

    const float x = H + Theme::SPACING_M;
    const float colW = W - x - Theme::SPACING_M;
    const float iconSize = Theme::ICON_BUTTON_SIZE;
    rt::SceneObject* menu = Empty(layer, "OnScreen Menu", x, Theme::SPACING_M, colW, iconSize);
    MenuButton(menu, "Btn Menu", "\xE2\x98\xB0", 0, 0, iconSize, iconSize);
    ChatButton(menu, iconSize + Theme::SPACING_S, 0, iconSize);
    const float bw = (colW - 2 * iconSize - 3 * Theme::SPACING_S) / 2;
    MenuButton(menu, "btnHint", "HINT", 2 * iconSize + 2 * Theme::SPACING_S, 0, bw, iconSize);
    MenuButton(menu, "btnUndo", "UNDO", 2 * iconSize + 3 * Theme::SPACING_S + bw, 0, bw, iconSize);

    const float panelH = ScenePlayLayout::PANEL_HEIGHT;
    const float panelTop = Theme::SPACING_M + iconSize + Theme::SPACING_M;
    Panels(Empty(layer, "Player Stats", x, 0, colW, H), colW);
    MoveLine(Empty(layer, "PGN Explorer", x, panelTop + panelH + Theme::SPACING_M, colW, ScenePlayLayout::MOVE_LINE_HEIGHT));
    Empty(layer, "AnalysisLine", 0, H - 12, H, 12);
    Empty(layer, "Analysis", x, panelTop, colW, 60)->SetActive(false);
    Empty(layer, "Navigation", x, H - 2 * panelH, colW, panelH)->SetActive(false);
    // Beside the board, over the panels and the move line, under the menu row with its chat button.
    ChatOverlay::Create(layer, x, panelTop, colW, H - panelTop - Theme::SPACING_M);
    SideMenu::Create<SideMenuScenePlay>(layer, Game::DeviceOrientation::Landscape, "Side Menu", false);
    Snackbar::Create(layer, Game::DeviceOrientation::Landscape);
    PromotionSelector(layer, ScenePlayLayout::LANDSCAPE_SIZE, 180);
    BoardSettingsDialog::Create(layer, true);
    GameControlsDialog::Create(layer, true);
    InputDialog::Create(layer, Game::DeviceOrientation::Landscape);
    Curtain(layer);
}

}  // namespace

namespace ScenePlayLayout {

float PanelUpY(bool landscape) {
    if (landscape) return LANDSCAPE_SIZE.y / 2 - (2 * Theme::SPACING_M + Theme::ICON_BUTTON_SIZE) - PANEL_HEIGHT / 2;
    return PORTRAIT_SIZE.x / 2 + Theme::SPACING_S + PANEL_HEIGHT / 2;
}

float PanelDownY(bool landscape) {
    if (landscape) return -(LANDSCAPE_SIZE.y / 2 - Theme::SPACING_M - PANEL_HEIGHT / 2);
    return -PanelUpY(false);
}

rt::SceneObject* Build() {
    rt::SceneObject* scene = rt::SceneObject::Create("Play Scene");
    rt::UIFactory::CreateObject(scene, "Chessboard 3D", {1, 1});
    BuildPortrait(scene);
    BuildLandscape(scene);
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    scene->Find("UI Layer Portrait")->SetActive(!landscape);
    scene->Find("UI Layer Landscape")->SetActive(landscape);
    scene->AddComponent<ScenePlay>();
    EnvironmentAudio::AddToScene();
    return scene;
}

void Register() {
    // VR headsets load "PlayXR": the same scene, shown in its portrait layer only.
    for (const char* name : {"Play", "PlayXR"}) rt::SceneManager::RegisterScene(name, [] { Build(); });
}

}  // namespace ScenePlayLayout
