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
#include "runtime/world/World.h"
#include "ui/InputDialog.h"
#include "ui/SideMenuScenePlay.h"
#include "ui/Snackbar.h"
#include "ui/Theme.h"

#include <string>
#include <vector>

namespace {

using rt::Vector2;

// Builds the play scene's whole object tree in code. Build makes the root, the 3D cameras and the
// light, then one canvas per orientation, and attaches ScenePlay once those objects exist. The
// small helpers create a widget and place it by its top-left corner; BuildPortrait and
// BuildLandscape hold the arithmetic that lines the widgets up. Object names act as the contract
// with code that finds controls by path, and both layers use the same names for the same controls,
// so a rename has to be made in both. Order of creation matters too: each builder starts with its
// background and ends with the curtain.
rt::RectTransform* Rect(rt::SceneObject* o) { return o->GetComponent<rt::RectTransform>(); }

// Places a rectangle by its top-left corner, measured from the parent's top-left corner.
void PlaceTopLeft(rt::SceneObject* o, float x, float y, float w, float h) {
    // The object must already have a RectTransform. Callers count y downwards while the
    // rectangle's own y goes up, hence the minus: x 10, y 20 becomes position (10, -20). Both
    // anchors sit on one point, so the size delta is the size itself.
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

// A container without a colour of its own. Children are placed from its top-left corner, so
// changing x and y here moves the whole group without touching their numbers.
rt::SceneObject* Empty(rt::SceneObject* parent, const char* name, float x, float y, float w, float h) {
    rt::SceneObject* o = rt::UIFactory::CreateObject(parent, name, {w, h});
    PlaceTopLeft(o, x, y, w, h);
    return o;
}

// Shared by every button here except the promotion overlay, so a change of style shows in both
// layers. Callers that want another text size set it on the label afterwards, as NavigationBar
// does.
rt::Button* MenuButton(rt::SceneObject* parent, const char* name, const char* text, float x, float y, float w, float h) {
    rt::Button* b = rt::UIFactory::CreateButton(parent, name, text, {w, h});
    PlaceTopLeft(b->GetSceneObject(), x, y, w, h);
    // The base colour sits on the image and the state colours below are tints over it; white for
    // the normal state leaves the base colour as it is.
    if (auto* image = b->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::BUTTON;
    b->colors.normalColor = rt::Color::White();
    b->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    b->colors.pressedColor = Theme::BUTTON_PRESSED;
    b->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    b->colors.disabledColor = Theme::BUTTON_DISABLED;
    // Finds the button's own text. ChatButton adds its count label only after this has run, so the
    // badge keeps its separate size and colour.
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
    // The 56-unit badge sits 4 units in from the top and right edges: on a 100-unit button it
    // starts at x 40 and ends at 96.
    PlaceTopLeft(image, size - 60, 4, 56, 56);
    // A filled badge, so the count reads on any button tint.
    auto* badge = image->AddComponent<rt::Image>();
    badge->color = Theme::ACCENT;
    // The badge takes no pointer hits itself, so it doesn't get in the way of the button under it.
    badge->raycastTarget = false;
    rt::Label* count = rt::UIFactory::CreateLabel(image, "Text", "", Theme::TEXT_CAPTION, Theme::TEXT_ON_ACCENT);
    count->SetFontStyle(true, false);
    // Hidden from the start, and nothing in this builder shows it. In landscape its slot in the
    // menu row stays reserved all the same.
    chat->GetSceneObject()->SetActive(false);
}

// Builds a full-layer root holding the dimming overlay and, after it, the centred box with the
// piece buttons, then hands the parts to the dialog component by pointer. The dialog gets them
// from here, so a new part needs a field there as well as an object here.
void PromotionSelector(rt::SceneObject* layer, Vector2 layerSize, float buttonSize) {
    rt::SceneObject* root = rt::UIFactory::CreateObject(layer, "Promotion Selector", layerSize);
    Stretch(root);
    rt::Button* overlay = rt::UIFactory::CreateButton(root, "Overlay", "", layerSize);
    Stretch(overlay->GetSceneObject());
    if (auto* image = overlay->GetSceneObject()->GetComponent<rt::Image>()) image->color = Theme::OVERLAY_DIM;
    overlay->colors = {};
    overlay->GetSceneObject()->AddComponent<rt::CanvasGroup>();

    const float pad = Theme::DIALOG_PADDING;
    // Four buttons, the three gaps between them and the padding on both sides. With 200-unit
    // buttons that is 800 plus gaps and padding, which has to stay within the 1080 units of the
    // portrait layer.
    const float w = 4 * buttonSize + 3 * Theme::SPACING_S + 2 * pad;
    const float h = buttonSize + 2 * pad;
    rt::SceneObject* background = rt::UIFactory::CreatePanel(root, "Background", Theme::SURFACE_RAISED);
    auto* r = Rect(background);
    // Anchors and pivot are all at the middle, so the box stays centred whatever its size;
    // PlaceTopLeft would tie it to a corner.
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetAnchoredPosition({0, 0});
    r->SetSizeDelta({w, h});
    rt::Button* close = MenuButton(background, "Btn Close", "\xC3\x97", w - 56, 0, 56, 56);

    auto* dialog = root->AddComponent<PromotionSelectorDialog>();
    dialog->dialogBackground = background;
    dialog->btnClose = close;
    dialog->modalDialogOverlay = overlay->GetSceneObject();
    // The order here is the order on screen and also the index used when the buttons are assigned
    // to the dialog's fields below. Reordering one without the other would make a button answer
    // with the wrong piece.
    const char* names[4] = {"Btn Queen", "Btn Knight", "Btn Rook", "Btn Bishop"};
    rt::Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = MenuButton(background, names[i], "", pad + i * (buttonSize + Theme::SPACING_S), pad, buttonSize,
                                buttonSize);
        // The text is left empty here; only its look is prepared. The size follows the button: 120
        // for 200-unit buttons, 108 for 180. Wrapping is off so that a large glyph isn't broken
        // onto a second line.
        if (auto* label = buttons[i]->GetSceneObject()->GetComponentInChildren<rt::Label>()) {
            label->SetFontSize(buttonSize * 0.6f);
            label->SetFontStyle(false, false);
            label->SetWrap(false);
        }
    }
    // A second loop, because each button links to neighbours that must already exist. The links
    // wrap round: for i = 0 the left neighbour is (0 + 3) % 4 = 3, so left from the queen goes to
    // the bishop, and right from the bishop returns to the queen.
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

// Both panels go into one container and only get a width here. Their heights on screen come from
// PanelUpY and PanelDownY, because which colour is on top depends on the board's rotation.
void Panels(rt::SceneObject* container, float width) {
    PlayerStats::Create(container, PieceColors::BLACK, width);
    PlayerStats::Create(container, PieceColors::WHITE, width);
}

void MoveLine(rt::SceneObject* container) {
    PGNExplorer::Create(container, Theme::TEXT_BODY_SMALL);
}

// Starts empty, with rich text on so that the text set later may carry formatting tags.
rt::Label* AnalysisText(rt::SceneObject* parent, const char* name, float x, float y, float w, float h,
                        rt::TextAnchor anchor) {
    rt::Label* label = rt::UIFactory::CreateLabel(parent, name, "", Theme::TEXT_BODY_SMALL, Theme::TEXT);
    PlaceTopLeft(label->GetSceneObject(), x, y, w, h);
    label->SetRichText(true);
    label->SetAlignment(anchor);
    return label;
}

// The score bar: Black's share as the dark track, White's as a light rectangle stretched over
// it whose far inset the scene animates (right inset upright = false, top inset when upright).
void ScoreLine(rt::SceneObject* parent, float x, float y, float w, float h) {
    // One function serves both directions: portrait passes the full width with a thin height,
    // landscape a thin width with the full height. White starts stretched over the whole track, so
    // the bar is all white until an inset is set.
    rt::SceneObject* line = Panel(parent, "AnalysisLine", Theme::SCORE_BAR_BLACK, x, y, w, h);
    rt::SceneObject* white = rt::UIFactory::CreatePanel(line, "White Score Line", Theme::SCORE_BAR_WHITE);
    Stretch(white);
}

// The analysis navigation bar: seven slots, the play and pause buttons sharing one.
void NavigationBar(rt::SceneObject* layer, float x, float y, float w, float h, float buttonH) {
    rt::SceneObject* bar = Panel(layer, "Navigation", Theme::TOP_BAR, x, y, w, h);
    bar->AddComponent<rt::CanvasGroup>();
    const float gap = Theme::SPACING_S;
    // Seven slots need eight gaps, counting both ends. With a gap of 16 and a width of 1080 a slot
    // is (1080 - 128) / 7 = 136 wide; slot 6 then starts at 928 and ends at 1064, leaving the last
    // 16.
    const float bw = (w - 8 * gap) / 7;
    const float by = (h - buttonH) / 2;
    struct Slot {
        const char* name;
        const char* glyph;
        int slot;
    };
    // The last number is the slot, not the position in the array: play and pause both have 2.
    // Pause has to stay behind the previous-move and play entries, since the loop reads row[1]
    // when it reaches it.
    const Slot slots[] = {{"Btn First Move", "\xE2\x87\xA4", 0}, {"Btn Prev Move", "\xE2\x86\x90", 1},
                          {"Btn Play", "\xE2\x96\xB6", 2},  {"Btn Pause", "\xE2\x9D\x9A\xE2\x9D\x9A", 2},
                          {"Btn Next Move", "\xE2\x86\x92", 3}, {"Btn Last Move", "\xE2\x87\xA5", 4},
                          {"Btn Game Controls", "\xE2\x96\xA4", 5}, {"Btn Menu", "\xE2\x98\xB0", 6}};
    std::vector<rt::Button*> row;  // by slot; the play button stands for its slot
    for (const Slot& s : slots) {
        rt::Button* b = MenuButton(bar, s.name, s.glyph, gap + s.slot * (bw + gap), by, bw, buttonH);
        if (auto* label = b->GetSceneObject()->GetComponentInChildren<rt::Label>()) label->SetFontSize(Theme::TEXT_BODY);
        b->navigation.mode = rt::Navigation::Mode::EXPLICIT;
        // Compared as std::string because the names are char pointers, and a plain == would
        // compare addresses. Pause is hidden and kept out of the row, so a button's index in the
        // row equals its slot number; its left neighbour is the previous-move button.
        if (std::string(s.name) == "Btn Pause") {
            b->GetSceneObject()->SetActive(false);
            b->navigation.selectOnLeft = row[1];
            continue;
        }
        row.push_back(b);
    }
    // Left and right along the bar; the scene points the play slot's neighbours at whichever
    // of play and pause is shown.
    for (size_t i = 0; i < row.size(); ++i) {
        // The ends don't wrap here, unlike in the promotion box: the first button gets no left
        // neighbour and the last no right one.
        if (i > 0) row[i]->navigation.selectOnLeft = row[i - 1];
        if (i + 1 < row.size()) row[i]->navigation.selectOnRight = row[i + 1];
    }
    // Left until after the loop because row[3], the next-move button, didn't exist yet when pause
    // was created.
    if (rt::SceneObject* pause = bar->Find("Btn Pause")) pause->GetComponent<rt::Button>()->navigation.selectOnRight = row[3];
}

void Curtain(rt::SceneObject* layer) {
    // Each builder calls this last, so the curtain comes after every other child of the layer.
    // Anything added after it would no longer be covered.
    rt::SceneObject* overlay = rt::UIFactory::CreatePanel(layer, "FullScreen Overlay", Theme::BACKGROUND);
    overlay->AddComponent<rt::CanvasGroup>();
}

rt::SceneObject* InScene(rt::SceneObject* layer, const char* path) { return layer->Find(path); }

// Makes the canvas at the layer's design size and its background as the first child, so everything
// the builders add afterwards lies over it.
rt::SceneObject* Layer(rt::SceneObject* scene, const char* name, Vector2 size) {
    rt::SceneObject* layer = rt::UIFactory::CreateCanvas(name, size, 0, scene);
    rt::UIFactory::CreatePanel(layer, "Background", Theme::BACKGROUND);
    return layer;
}

// Stacks the screen from the top: menu bar, upper panel, board, lower panel, move line. The bottom
// menu is measured up from the lower edge instead, so the free space ends up between the move line
// and that menu.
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
    const float analyzeW = 3 * iconSize;
    // Shares the right end of the bar with the chat button and is three icons wide, so the two
    // would overlap if shown together. Both start hidden.
    MenuButton(topMenu, "Btn Analyze Game", "ANALYSE", W - Theme::SPACING_M - analyzeW, iconY, analyzeW, iconSize)
        ->GetSceneObject()->SetActive(false);
    ScoreLine(topBackground, 0, topH - Theme::SCORE_BAR_THICKNESS, W, Theme::SCORE_BAR_THICKNESS);

    const float panelH = ScenePlayLayout::PANEL_HEIGHT;
    // The board's 1080, two panels of 150 and the move line's 90 leave 450 of the 1920 units. The
    // top bar, the bottom button height and five small gaps must fit in that, or the move line
    // runs into the bottom menu.
    const float boardY = topH + panelH + Theme::SPACING_S;
    Empty(layer, "Chessboard", 0, boardY, W, W);
    // The panels are placed above and below the board's centre by the scene (they swap with it).
    Panels(Empty(layer, "Player Stats", 0, boardY, W, W), W - 2 * Theme::SPACING_M);
    MoveLine(Empty(layer, "PGN Explorer", Theme::SPACING_M, boardY + W + 2 * Theme::SPACING_S + panelH,
                   W - 2 * Theme::SPACING_M, ScenePlayLayout::MOVE_LINE_HEIGHT));

    const float bottomH = Theme::BUTTON_HEIGHT + 2 * Theme::SPACING_S;
    rt::SceneObject* bottom = Panel(layer, "Bottom Menu", Theme::TOP_BAR, 0, H - bottomH, W, bottomH);
    // Two equal buttons with three margins: left, middle and right.
    const float bw = (W - 3 * Theme::SPACING_M) / 2;
    MenuButton(bottom, "btnHint", "SUGGEST A MOVE", Theme::SPACING_M, Theme::SPACING_S, bw, Theme::BUTTON_HEIGHT);
    MenuButton(bottom, "btnUndo", "UNDO", 2 * Theme::SPACING_M + bw, Theme::SPACING_S, bw, Theme::BUTTON_HEIGHT);

    {
        // Over the top bar, whose own buttons the analysis view hides.
        const float h = topH - Theme::SCORE_BAR_THICKNESS;
        rt::SceneObject* analysis = Empty(layer, "Analysis", 0, 0, W, h);
        const float scoreW = 300;
        AnalysisText(analysis, "txt Score", Theme::SPACING_M, 0, scoreW, h, rt::TextAnchor::MIDDLE_LEFT);
        const float textX = Theme::SPACING_M + scoreW + Theme::SPACING_S;
        // The best move takes what is left between the score text and the explore button. The
        // width stops at W - 2 * SPACING_M - iconSize, one margin short of the button's left edge.
        AnalysisText(analysis, "txt BestMove", textX, 0, W - textX - 2 * Theme::SPACING_M - iconSize, h,
                     rt::TextAnchor::MIDDLE_CENTER);
        MenuButton(analysis, "Btn Explore Line", "\xE2\x87\xB6", W - Theme::SPACING_M - iconSize, (h - iconSize) / 2,
                   iconSize, iconSize);
        analysis->SetActive(false);
    }
    // Takes exactly the rectangle of the bottom menu, so one stands in for the other and the bar
    // starts hidden.
    NavigationBar(layer, 0, H - bottomH, W, bottomH, Theme::BUTTON_HEIGHT);
    // NavigationBar returns nothing, so the bar is looked up by name; the name has to match the
    // one used there.
    InScene(layer, "Navigation")->SetActive(false);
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

// The board is a 1080-unit square on the left and everything else goes into the column to its
// right, 1920 - 1080 = 840 wide less a margin on each side. The column is filled from both ends,
// and the analysis area gets the height left in the middle.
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
    // Menu, chat, hint and undo stand in one row with three gaps; the two icons have a fixed size
    // and the text buttons share the rest.
    const float bw = (colW - 2 * iconSize - 3 * Theme::SPACING_S) / 2;
    MenuButton(menu, "btnHint", "HINT", 2 * iconSize + 2 * Theme::SPACING_S, 0, bw, iconSize);
    MenuButton(menu, "btnUndo", "UNDO", 2 * iconSize + 3 * Theme::SPACING_S + bw, 0, bw, iconSize);
    MenuButton(menu, "Btn Analyze Game", "ANALYSE", colW - 3 * iconSize, 0, 3 * iconSize, iconSize)
        ->GetSceneObject()->SetActive(false);

    const float panelH = ScenePlayLayout::PANEL_HEIGHT;
    // Top of the upper panel: margin, menu row, margin. PanelUpY adds up the same three parts, so
    // the two must change together.
    const float panelTop = Theme::SPACING_M + iconSize + Theme::SPACING_M;
    Panels(Empty(layer, "Player Stats", x, 0, colW, H), colW);
    MoveLine(Empty(layer, "PGN Explorer", x, panelTop + panelH + Theme::SPACING_M, colW, ScenePlayLayout::MOVE_LINE_HEIGHT));
    // Upright, in the gap between the board and the column.
    ScoreLine(layer, H + (Theme::SPACING_M - Theme::SCORE_BAR_THICKNESS) / 2, 0, Theme::SCORE_BAR_THICKNESS, H);
    // Counted up from the bottom edge: margin, lower panel, margin, then the bar's own height,
    // which is the icon size plus a small gap above and below.
    const float navigationY = H - Theme::SPACING_M - panelH - Theme::SPACING_M - iconSize - 2 * Theme::SPACING_S;
    const float analysisY = panelTop + panelH + 2 * Theme::SPACING_M + ScenePlayLayout::MOVE_LINE_HEIGHT;
    {
        // What remains between the move line and the navigation bar: 690 less seven medium
        // margins, two small gaps and two icon sizes. Larger icons or margins therefore shorten
        // the best-move text first.
        const float h = navigationY - Theme::SPACING_M - analysisY;
        rt::SceneObject* analysis = Empty(layer, "Analysis", x, analysisY, colW, h);
        AnalysisText(analysis, "txt Score", 0, 0, colW - iconSize - Theme::SPACING_S, Theme::ICON_BUTTON_SIZE,
                     rt::TextAnchor::MIDDLE_LEFT);
        MenuButton(analysis, "Btn Explore Line", "\xE2\x87\xB6", colW - iconSize, 0, iconSize, iconSize);
        // Gets all the height under the score row and is aligned to the top, so a long line grows
        // downwards from a fixed start.
        AnalysisText(analysis, "txt BestMove", 0, iconSize + Theme::SPACING_S, colW, h - iconSize - Theme::SPACING_S,
                     rt::TextAnchor::UPPER_LEFT);
        analysis->SetActive(false);
    }
    NavigationBar(layer, x, navigationY, colW, iconSize + 2 * Theme::SPACING_S, iconSize);
    InScene(layer, "Navigation")->SetActive(false);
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

// Returns the panel's centre, not its edge, hence the half height. In portrait the container is
// the board's own square, so 540 is the board's upper edge: with a small gap of 16 the result is
// 540 + 16 + 75 = 631, outside the container on purpose.
float PanelUpY(bool landscape) {
    if (landscape) return LANDSCAPE_SIZE.y / 2 - (2 * Theme::SPACING_M + Theme::ICON_BUTTON_SIZE) - PANEL_HEIGHT / 2;
    return PORTRAIT_SIZE.x / 2 + Theme::SPACING_S + PANEL_HEIGHT / 2;
}

// Landscape isn't a mirror of PanelUpY, because no menu row takes space at the bottom: with a
// margin of 24 the centre is at -(540 - 24 - 75) = -441. Portrait is symmetrical about the board.
float PanelDownY(bool landscape) {
    if (landscape) return -(LANDSCAPE_SIZE.y / 2 - Theme::SPACING_M - PANEL_HEIGHT / 2);
    return -PanelUpY(false);
}

rt::SceneObject* Build() {
    rt::SceneObject* scene = rt::SceneObject::Create("Play Scene");
    rt::UIFactory::CreateObject(scene, "Chessboard 3D", {1, 1});
    // The 3D view: a camera per orientation (framed when the board is built) and one light from
    // above, behind White's left shoulder.
    for (const char* name : {"Camera 3D Portrait", "Camera 3D Landscape"}) {
        rt::SceneObject* o = rt::SceneObject::Create(name, scene);
        rt::TransformOf(o);
        o->AddComponent<rt::Camera>()->backgroundColor = Theme::BACKGROUND;
        // Cameras and light stay off here, so a scene that never shows the 3D board doesn't render
        // through them.
        o->SetActive(false);
    }
    rt::SceneObject* light = rt::SceneObject::Create("Main Light", scene);
    rt::TransformOf(light)->SetLocalRotation(rt::Quaternion::Euler(55, 25, 0));
    light->AddComponent<rt::Light>();
    light->SetActive(false);
    BuildPortrait(scene);
    BuildLandscape(scene);
    // The orientation only decides which layer starts active. Both are built in full, so the other
    // one is there if the device turns.
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    scene->Find("UI Layer Portrait")->SetActive(!landscape);
    scene->Find("UI Layer Landscape")->SetActive(landscape);
    // Added after both layers, so the controls it looks up by path are already in the tree.
    scene->AddComponent<ScenePlay>();
    EnvironmentAudio::AddToScene();
    return scene;
}

void Register() {
    // VR headsets load "PlayXR": the same scene, shown in its portrait layer only.
    for (const char* name : {"Play", "PlayXR"}) rt::SceneManager::RegisterScene(name, [] { Build(); });
}

}  // namespace ScenePlayLayout
