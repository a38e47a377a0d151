// The main menu's layout: one builder for both orientations. Portrait (1080x1920) stacks the
// menu as a column of wide buttons, landscape (1920x1080) as a row of tall tiles; both share
// the top bar, the pages and the curtain, and take every look from the theme.
#include "ui/SceneMainMenu.h"
#include "dialogs/LeaderBoardDialog.h"
#include "dialogs/MyGamesDialog.h"
#include "dialogs/FriendsDialog.h"
#include "dialogs/SavedGamesDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/Settings.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/ContextMenu.h"
#include "runtime/ui/ScrollRect.h"
#include "ui/FocusHighlight.h"
#include "ui/KeyboardScrollRect.h"
#include "ui/InputDialog.h"
#include "dialogs/JoinGameDialog.h"
#include "dialogs/HostGameDialog.h"
#include "dialogs/TermsDialog.h"
#include "dialogs/LoginDialog.h"
#include "dialogs/ProfileDialog.h"
#include "ui/PlayOnlineDialog.h"
#include "ui/PlayOnlineSettingsDialog.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/SideMenuSettings.h"
#include "ui/Snackbar.h"
#include "ui/MenuText.h"
#include "ui/PagePlayVSComputer.h"
#include "ui/PVPSingleScreenDialog.h"
#include "ui/ScreenSizeObserver.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"

namespace {

using rt::SceneObject;
using rt::Vector2;

using Widgets::LineUp;
using Widgets::Prefer;
using Widgets::Tint;

// The glyphs are spelled as UTF-8 bytes, so they do not depend on the encoding in which the source
// file is saved. They are drawn as label text, so the font in use must contain them.
constexpr const char* GLYPH_COMPUTER = "\xE2\x99\x9A";  // black king
constexpr const char* GLYPH_FRIEND = "\xE2\x99\x9E";  // knight
constexpr const char* GLYPH_PUZZLES = "\xE2\x99\x9F";  // pawn
constexpr const char* GLYPH_ONLINE = "\xE2\x99\x9B";  // queen
constexpr const char* GLYPH_GEAR = "\xE2\x9A\x99";
constexpr const char* GLYPH_BACK = "\xE2\x86\x90";
constexpr const char* GLYPH_MENU = "\xE2\x98\xB0";
constexpr const char* GLYPH_HOST = "\xE2\x99\x94";
constexpr const char* GLYPH_JOIN = "#";
constexpr const char* GLYPH_SAME_SCREEN = "\xE2\x99\x94\xE2\x99\x9A";

// Insets a rectangle from its parent's four edges. Positive numbers point inwards on all sides,
// and the order is left, right, top, bottom. The upper corner's offsets are negated because they
// count outwards from the parent's upper right corner: a top inset of 100 alone gives a minimum of
// {0, 0} and a maximum of {0, -100}.
rt::RectTransform* Stretch(SceneObject* o, float left = 0, float right = 0, float top = 0, float bottom = 0) {
    auto* r = rt::RectOf(o);
    // The anchors go to the parent's corners first, because the two offsets below are meant as
    // distances from those corners.
    r->StretchToParent();
    r->SetOffsetMin({left, bottom});
    r->SetOffsetMax({-right, -top});
    return r;
}

// Makes a label and sets its style in every case, so a label is bold only when the caller asks for
// it. The text is just the string given; a caller that wants the label tied to a text key follows
// up with MenuText::Bind.
rt::Label* Text(SceneObject* parent, const std::string& name, const std::string& text, float size, rt::Color color,
                rt::TextAnchor alignment = rt::TextAnchor::MIDDLE_CENTER, bool bold = false) {
    rt::Label* label = rt::UIFactory::CreateLabel(parent, name, text, size, color, alignment);
    label->SetFontStyle(bold, false);
    return label;
}

// A plain button of the given colours whose image is tinted by its state.
rt::Button* PlainButton(SceneObject* parent, const std::string& name, Vector2 size, rt::Color normal,
                        rt::Color highlighted, rt::Color pressed) {
    SceneObject* o = rt::UIFactory::CreateObject(parent, name, size);
    auto* image = o->AddComponent<rt::Image>();
    // White is the neutral base, so the look comes from the state colours handed to Tint and not
    // from the image itself.
    image->color = rt::Color::White();
    auto* button = o->AddComponent<rt::Button>();
    // Names the graphic that shows the button's state. Here it is the background image, while
    // BarButton picks its glyph instead.
    button->targetGraphic = rt::Handle<rt::Graphic>(image);
    Tint(button, normal, highlighted, pressed);
    return button;
}

// A square glyph button of the top bar; its glyph shows the state, dimmed while unusable.
rt::Button* BarButton(SceneObject* parent, const std::string& name, const char* glyph, bool left) {
    SceneObject* o = rt::UIFactory::CreateObject(parent, name, {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    // The square has the bar's own colour, so it does not stand out from the bar but still gives
    // the button an area larger than its glyph.
    o->AddComponent<rt::Image>()->color = Theme::TOP_BAR;
    auto* r = rt::RectOf(o);
    // Anchor, pivot and offset switch sides together. On the left they are 0, 0 and +SPACING_M, on
    // the right 1, 1 and -SPACING_M, so either button sits the same distance inside its edge.
    // Changing only one of the three would push a button off the bar or away from its margin.
    r->SetAnchors({left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f});
    r->SetPivot({left ? 0.0f : 1.0f, 0.5f});
    r->SetAnchoredPosition({left ? Theme::SPACING_M : -Theme::SPACING_M, 0});
    rt::Label* icon = Text(o, "Icon", glyph, Theme::TEXT_HEADING, rt::Color::White());
    auto* b = o->AddComponent<rt::Button>();
    // The label is the target, so the state colours change the glyph and leave the square behind
    // it alone.
    b->targetGraphic = rt::Handle<rt::Graphic>(icon);
    Tint(b, Theme::TEXT, Theme::ACCENT, Theme::ACCENT_PRESSED);
    // Set after Tint, so this value stands whatever Tint writes into the button's colours.
    b->colors.disabledColor = Theme::TEXT_DISABLED.WithAlpha(0.5f);
    return b;
}

// A cell of a page's column or row: the layout group sizes the cell, the button sits inside it
// with a margin, so the group's own spacing may stay 0.
SceneObject* Cell(SceneObject* parent, const std::string& name, Vector2 size, bool landscape) {
    SceneObject* cell = rt::UIFactory::CreateObject(parent, name + " Cell", size);
    // Half the spacing goes on either side along the direction of the line-up, so two neighbours
    // together make one full gap. With a spacing of 20, say, a portrait cell has 10 above and 10
    // below its button, and adjoining buttons end up 20 apart.
    Vector2 margin = landscape ? Vector2{Theme::MENU_TILE_SPACING * 0.5f, 0} : Vector2{0, Theme::MENU_BUTTON_SPACING * 0.5f};
    // Asks for the button's size plus both margins. MenuButton takes the same margins off again
    // when it fills the cell, which leaves the button at the size passed in.
    Prefer(cell, size.x + 2 * margin.x, size.y + 2 * margin.y);
    return cell;
}

// A menu entry: a glyph, a title and, for play online, a subtitle band at
// "Container/Title Background Bottom/Title". Portrait lays it out as a wide row, landscape as a
// tall tile. The primary entry is drawn in the accent colour.
rt::Button* MenuButton(SceneObject* parent, const std::string& name, const char* glyph, const std::string& titleKey,
                       bool landscape, bool primary, bool withSubtitle, float keepRight = 0, float keepBottom = 0) {
    rt::Color normal = primary ? Theme::ACCENT : Theme::TILE;
    rt::Color highlighted = primary ? Theme::ACCENT_HIGHLIGHTED : Theme::TILE_HIGHLIGHTED;
    rt::Color pressed = primary ? Theme::ACCENT_PRESSED : Theme::TILE_PRESSED;
    rt::Color text = primary ? Theme::TEXT_ON_ACCENT : Theme::TEXT;
    // On the accent fill an accent-coloured icon would vanish, so the primary entry draws its icon
    // in the colour of its text.
    rt::Color iconColor = primary ? Theme::TEXT_ON_ACCENT : Theme::ACCENT;
    Vector2 size = landscape ? Vector2{Theme::MENU_TILE_WIDTH, Theme::MENU_TILE_HEIGHT}
                             : Vector2{Theme::MENU_BUTTON_WIDTH, Theme::MENU_BUTTON_HEIGHT};
    // The size passed here is only a start value: the Stretch below ties the button to its cell,
    // so the cell decides how large it really is.
    rt::Button* button = PlainButton(parent, name, size, normal, highlighted, pressed);
    SceneObject* o = button->GetSceneObject();
    // It fills its cell, less the cell's margin and any room kept for a neighbour.
    float mx = landscape ? Theme::MENU_TILE_SPACING * 0.5f : 0, my = landscape ? 0 : Theme::MENU_BUTTON_SPACING * 0.5f;
    // Only one of the two reserves counts in a given orientation: keepRight in portrait,
    // keepBottom in landscape. A caller can therefore pass both without asking which layout is
    // being built. The margins must match those in Cell, or the button no longer comes out at its
    // intended size.
    Stretch(o, mx, mx + (landscape ? 0 : keepRight), my, my + (landscape ? keepBottom : 0));

    SceneObject* container = SceneObject::Create("Container", o);
    // The container fills the button, so the boxes inside are placed relative to the button's real
    // size after margins and reserves.
    Stretch(container);
    // Zero without a subtitle, so the offsets below need no second case and the title and the
    // portrait icon then reach down to the button's edge.
    float band = withSubtitle ? Theme::MENU_SUBTITLE_BAND : 0;

    SceneObject* iconBox = SceneObject::Create("Icon Box", container);
    SceneObject* titleBox = SceneObject::Create("Title Box", container);
    auto* iconRect = rt::RectOf(iconBox);
    auto* titleRect = rt::RectOf(titleBox);
    if (landscape) {
        // In the tall tile the icon takes the upper half and the title the lower half. The title's
        // lower edge is raised by the band's height, so a wrapped title does not run into the
        // subtitle.
        iconRect->SetAnchors({0, 0.5f}, {1, 1});
        iconRect->SetOffsetMin({0, 0});
        iconRect->SetOffsetMax({0, -Theme::SPACING_L});
        titleRect->SetAnchors({0, 0}, {1, 0.5f});
        titleRect->SetOffsetMin({Theme::SPACING_S, band + Theme::SPACING_S});
        titleRect->SetOffsetMax({-Theme::SPACING_S, -Theme::SPACING_M});
    } else {
        iconRect->SetAnchors({0, 0}, {0, 1});
        iconRect->SetOffsetMin({0, band});
        // The icon column is 220 wide and the title starts at the same 220 further down; change
        // both together, or the two overlap or drift apart. Both boxes begin above the subtitle
        // band.
        iconRect->SetOffsetMax({220, 0});
        titleRect->SetAnchors({0, 0}, {1, 1});
        titleRect->SetOffsetMin({220, band});
        titleRect->SetOffsetMax({-Theme::SPACING_M, 0});
    }
    Text(iconBox, "Icon", glyph, Theme::MENU_ICON_TEXT, iconColor);
    // The lookup gets the menu's own default for the same key as its fallback, so an entry without
    // a translation still has a title.
    rt::Label* title = Text(titleBox, "Title", ChessUtils::GetLocalizedString(titleKey, MenuText::Default(titleKey)),
                            landscape ? Theme::TEXT_BODY : Theme::TEXT_HEADING, text,
                            landscape ? rt::TextAnchor::UPPER_CENTER : rt::TextAnchor::MIDDLE_LEFT, true);
    // Lets a long title break into further lines within its box, which matters most in the narrow
    // landscape tile.
    title->SetWrap(true);
    MenuText::Bind(title, titleKey);

    if (withSubtitle) {
        SceneObject* bottom = SceneObject::Create("Title Background Bottom", container);
        auto* r = rt::RectOf(bottom);
        // Anchored along the bottom edge with the pivot on it, so the band grows upwards. Because
        // the anchors span the width, a size delta of 0 means the full width, while the second
        // number is the actual height.
        r->SetAnchors({0, 0}, {1, 0});
        r->SetPivot({0.5f, 0});
        r->SetSizeDelta({0, band});
        bottom->AddComponent<rt::Image>()->color = Theme::TILE_SUBTITLE_BAND;
        // The band takes no pointer hits, so a press on the subtitle lands on the button's image
        // behind it.
        bottom->GetComponent<rt::Image>()->raycastTarget = false;
        // Starts empty; RefreshPlayOnlineSubtitle is what fills it with the stored minutes. The
        // object names form the path given above the method, so renaming one changes where the
        // subtitle is found.
        Text(bottom, "Title", "", Theme::TEXT_BODY_SMALL, text);
    }
    if (!primary) {
        // The accent stripe along the leading edge.
        SceneObject* stripe = SceneObject::Create("Stripe", o);
        // The stripe lies along the top edge of a tall tile and down the left edge of a wide row,
        // SPACING_XS thick in both cases. The primary entry has none, as accent on accent would
        // not show.
        auto* r = rt::RectOf(stripe);
        if (landscape) {
            r->SetAnchors({0, 1}, {1, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, Theme::SPACING_XS});
        } else {
            r->SetAnchors({0, 0}, {0, 1});
            r->SetPivot({0, 0.5f});
            r->SetSizeDelta({Theme::SPACING_XS, 0});
        }
        auto* image = stripe->AddComponent<rt::Image>();
        image->color = Theme::ACCENT;
        // As with the subtitle band, pointer hits pass through to the button.
        image->raycastTarget = false;
    }
    return button;
}

// The online settings, beside play online in portrait and below it in landscape.
rt::Button* GearButton(SceneObject* cell, bool landscape) {
    // The square size holds only until the anchors and offsets below replace it. In the end the
    // button is GEAR_SIZE in one direction and follows its cell in the other.
    rt::Button* b = PlainButton(cell, "Btn Play Online Settings", {Theme::GEAR_SIZE, Theme::GEAR_SIZE}, Theme::TILE,
                                Theme::TILE_HIGHLIGHTED, Theme::TILE_PRESSED);
    auto* r = rt::RectOf(b->GetSceneObject());
    if (landscape) {
        r->SetAnchors({0, 0}, {1, 0});
        r->SetPivot({0.5f, 0});
        // Runs along the cell's bottom edge with the same side margins as the tile above it, from
        // height 0 to GEAR_SIZE. The tile ends GEAR_SIZE + SPACING_M above that edge, so a gap of
        // SPACING_M stays between them.
        r->SetOffsetMin({Theme::MENU_TILE_SPACING * 0.5f, 0});
        r->SetOffsetMax({-Theme::MENU_TILE_SPACING * 0.5f, Theme::GEAR_SIZE});
    } else {
        r->SetAnchors({1, 0}, {1, 1});
        r->SetPivot({1, 0.5f});
        // Stands at the cell's right edge, GEAR_SIZE wide, with the row's margins above and below,
        // so it is as tall as the play-online button. That button stops GEAR_SIZE + SPACING_M
        // short of the edge, which again leaves SPACING_M between the two.
        r->SetOffsetMin({-Theme::GEAR_SIZE, Theme::MENU_BUTTON_SPACING * 0.5f});
        r->SetOffsetMax({0, -Theme::MENU_BUTTON_SPACING * 0.5f});
    }
    Text(b->GetSceneObject(), "Icon", GLYPH_GEAR, Theme::MENU_ICON_TEXT * 0.7f, Theme::TEXT);
    return b;
}

// A page: a full-size object with a fade group, laid out by one group of its orientation.
SceneObject* Page(SceneObject* parent, const std::string& name) {
    SceneObject* page = SceneObject::Create(name, parent);
    Stretch(page);
    // One group for the whole page, so it can be faded as a unit without touching its controls
    // singly.
    page->AddComponent<rt::CanvasGroup>();
    return page;
}

rt::Slider* LevelSlider(SceneObject* parent) {
    // The card's inner width: the card less its padding on the left and right. The other rows of
    // the card use the same sum, which keeps their edges in line.
    const float width = Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING;
    // The qualifier is needed, since this helper has the same name as the one in Widgets. The
    // highest level comes from Settings, so the slider's range follows that constant.
    rt::Slider* slider = Widgets::LevelSlider(parent, width, Settings::MAX_PUZZLE_LEVEL);
    Prefer(slider->GetSceneObject(), width, Theme::SLIDER_HEIGHT);
    return slider;
}

}  // namespace

// Builds one orientation's complete object tree and returns the handles to its controls. It
// assigns all of Layout's fields, so a field added there needs its assignment here, or the
// controller receives it unset. It only creates: handlers, level texts and the choice of the
// visible page come later.
SceneMainMenu::Layout SceneMainMenu::BuildLayout(SceneObject* parent, Game::DeviceOrientation orientation) {
    // Any value other than Landscape is built as portrait.
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    const Vector2 reference = landscape ? Vector2{1920, 1080} : Vector2{1080, 1920};
    Layout l;
    SceneObject* root = rt::UIFactory::CreateCanvas(landscape ? "landscape_Canvas" : "portrait_Canvas", reference, 0,
                                                    parent);
    root->AddComponent<ScreenSizeObserver>();
    l.root = root;
    // Created first, so it lies behind the rest of the canvas. It takes no pointer hits, being
    // mere decoration.
    rt::UIFactory::CreatePanel(root, "Background", Theme::BACKGROUND)->GetComponent<rt::Image>()->raycastTarget = false;

    // Top bar: back on the left, the title, the side-menu button on the right.
    SceneObject* bar = SceneObject::Create("Top Bar", root);
    auto* barRect = rt::RectOf(bar);
    barRect->SetAnchors({0, 1}, {1, 1});
    barRect->SetPivot({0.5f, 1});
    // Full width and a fixed height, hanging from the top edge. The pages below are inset by the
    // same TOP_BAR_HEIGHT, so bar and pages meet without overlapping.
    barRect->SetSizeDelta({0, Theme::TOP_BAR_HEIGHT});
    bar->AddComponent<rt::Image>()->color = Theme::TOP_BAR;
    l.btnBack = BarButton(bar, "Btn Back", GLYPH_BACK, true);
    // The space after the last escape also ends it: a character that is a hex digit, put directly
    // behind the escape, would be read as part of it.
    rt::Label* title = Text(bar, "Title", std::string("\xE2\x99\x94 ") + MenuText::Get("main.title"),
                            Theme::TEXT_TITLE, Theme::TEXT, rt::TextAnchor::MIDDLE_CENTER, true);
    title->raycastTarget = false;
    l.btnSideMenu = BarButton(bar, "Btn Side Menu", GLYPH_MENU, false);

    SceneObject* pages = SceneObject::Create("Pages", root);
    Stretch(pages, 0, 0, Theme::TOP_BAR_HEIGHT, 0);

    // Main page.
    SceneObject* main = Page(pages, "Page Main");
    l.pageMain = main;
    // A row in landscape, a column in portrait. The group's spacing is 0 because the cells already
    // bring their margins; any other value would add to them.
    LineUp(main, landscape, 0);
    // Must be the same choice of sizes as in MenuButton, since the cell is what finally sizes the
    // button. The friend page reuses it for its three entries.
    const Vector2 cell = landscape ? Vector2{Theme::MENU_TILE_WIDTH, Theme::MENU_TILE_HEIGHT}
                                   : Vector2{Theme::MENU_BUTTON_WIDTH, Theme::MENU_BUTTON_HEIGHT};
    l.pageMainBtnPlayWithAComputer =
        MenuButton(Cell(main, "Play With A Computer", cell, landscape), "Btn Play With A Computer", GLYPH_COMPUTER,
                   "main.btnPlayWithAComputer", landscape, false, false);
    l.pageMainBtnPlayWithAFriend =
        MenuButton(Cell(main, "Play With A Friend", cell, landscape), "Btn Play With A Friend", GLYPH_FRIEND,
                   "main.btnPlayWithAFriend", landscape, false, false);
    l.pageMainBtnDailyPuzzles = MenuButton(Cell(main, "Daily Puzzles", cell, landscape), "Btn Daily Puzzles",
                                           GLYPH_PUZZLES, "main.btnDailyPuzzles", landscape, false, false);
    SceneObject* online = Cell(main, "Play Online", cell, landscape);
    // The gear's size plus the gap beside it. It is passed below for both directions, and
    // MenuButton uses the one that fits the orientation.
    const float gearRoom = Theme::GEAR_SIZE + Theme::SPACING_M;
    l.pageMainBtnPlayOnline = MenuButton(online, "Btn Play Online", GLYPH_ONLINE, "main.btnPlayOnline", landscape,
                                         true, true, gearRoom, gearRoom);
    // Put into the same cell as play online, in the strip which that button leaves free, so the
    // line-up still counts the pair as one entry.
    l.pageMainBtnPlayOnlineSettings = GearButton(online, landscape);

    // Play with the computer: the page builds its own controls.
    SceneObject* computer = Page(pages, "Page Play With A Computer");
    // The page object is handed over to be filled, and the component that comes back is what the
    // layout keeps. The page's fade group is already in place by then.
    l.pagePlayWithAComputer = PagePlayVSComputer::Build(computer, orientation);

    // Play with a friend.
    SceneObject* friendPage = Page(pages, "Page Play With A Friend");
    l.pagePlayWithAFriend = friendPage;
    LineUp(friendPage, landscape, 0);
    l.pagePlayWithAFriendBtnHostGame = MenuButton(Cell(friendPage, "Host Game", cell, landscape), "Btn Host Game",
                                                  GLYPH_HOST, "main.friend.btnHostGame", landscape, false, false);
    l.pagePlayWithAFriendBtnJoinGame = MenuButton(Cell(friendPage, "Join Game", cell, landscape), "Btn Join Game",
                                                  GLYPH_JOIN, "main.friend.btnJoinGame", landscape, false, false);
    l.pagePlayWithAFriendBtnPlayOnTheSameScreen =
        MenuButton(Cell(friendPage, "Play On The Same Screen", cell, landscape), "Btn Play On The Same Screen",
                   GLYPH_SAME_SCREEN, "main.friend.btnPlayOnTheSameScreen", landscape, false, false);

    // Daily puzzles: a card with the level, its slider, what it asks for, and PLAY.
    SceneObject* puzzles = Page(pages, "Page Daily Puzzles");
    l.pageDailyPuzzles = puzzles;
    // A column in both orientations, as the page holds nothing but the one card.
    LineUp(puzzles, false, 0);
    SceneObject* card = rt::UIFactory::CreateObject(puzzles, "Card");
    card->AddComponent<rt::Image>()->color = Theme::SURFACE;
    card->GetComponent<rt::Image>()->raycastTarget = false;
    auto* cardGroup = LineUp(card, false, Theme::SPACING_L);
    cardGroup->padding = {Theme::DIALOG_PADDING, Theme::DIALOG_PADDING, Theme::DIALOG_PADDING, Theme::DIALOG_PADDING};
    // The landscape canvas is only 1080 high and loses the top bar as well, so the card is limited
    // to 760 there; portrait has 1920 and gives it 900. The rows below have to fit into the
    // smaller of the two.
    Prefer(card, Theme::CARD_WIDTH, landscape ? 760 : 900);
    rt::Label* heading = Text(card, "Heading", MenuText::Get("main.btnDailyPuzzles"), Theme::TEXT_BODY_SMALL,
                              Theme::TEXT_MUTED, rt::TextAnchor::MIDDLE_CENTER, true);
    MenuText::Bind(heading, "main.btnDailyPuzzles");
    // The group sizes rows by what they prefer, so a label states its own height: 1.5 times the
    // text size for a single line.
    Prefer(heading->GetSceneObject(), Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING, Theme::TEXT_BODY_SMALL * 1.5f);
    rt::Label* level = Text(card, "Selected Level Label", "", Theme::TEXT_TITLE, Theme::ACCENT,
                            rt::TextAnchor::MIDDLE_CENTER, true);
    Prefer(level->GetSceneObject(), Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING, Theme::TEXT_TITLE * 1.5f);
    l.pageDailyPuzzlesSelectedLevelLabel = level;
    l.pageDailyPuzzlesSelectedLevelSlider = LevelSlider(card);
    rt::Label* description =
        Text(card, "Selected Level Description Label", "", Theme::TEXT_BODY, Theme::TEXT_MUTED);
    description->SetWrap(true);
    // Room for 3.5 text heights, since the description may wrap, while the single-line labels
    // above get 1.5. The height is fixed, so a longer text does not push PLAY down.
    Prefer(description->GetSceneObject(), Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING, Theme::TEXT_BODY * 3.5f);
    l.pageDailyPuzzlesSelectedLevelDescriptionLabel = description;
    rt::Button* play = PlainButton(card, "Btn Play", {Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING, Theme::BUTTON_HEIGHT},
                                   Theme::ACCENT, Theme::ACCENT_HIGHLIGHTED, Theme::ACCENT_PRESSED);
    Prefer(play->GetSceneObject(), Theme::CARD_WIDTH - 2 * Theme::DIALOG_PADDING, Theme::BUTTON_HEIGHT);
    rt::Label* playText = Text(play->GetSceneObject(), "Text", MenuText::Get("main.puzzles.btnPlay"),
                               Theme::TEXT_HEADING, Theme::TEXT_ON_ACCENT, rt::TextAnchor::MIDDLE_CENTER, true);
    MenuText::Bind(playText, "main.puzzles.btnPlay");
    l.pageDailyPuzzlesBtnPlay = play;

    // The dialog framework's copies for this layout.
    l.inputDialog = InputDialog::Create(root, orientation);
    l.playOnlineDialog = PlayOnlineDialog::Create(root, orientation);
    l.playOnlineSettingsDialog = PlayOnlineSettingsDialog::Create(root, orientation);
    l.contextMenu = ContextMenu::Create(root, orientation);
    // Both menus come from the same template and differ in their class. The loop below relies on
    // both deriving from SideMenu.
    l.sideMenu = SideMenu::Create<SideMenuSceneMainMenu>(root, orientation, "Side Menu", true);
    l.sideMenuSettings = SideMenu::Create<SideMenuSettings>(root, orientation, "Side Menu Settings", false);
    // The arrow keys keep the chosen row of the main side menus in view.
    for (SideMenu* menu : {static_cast<SideMenu*>(l.sideMenu.Get()), static_cast<SideMenu*>(l.sideMenuSettings.Get())})
        if (auto* scroll = menu->GetSceneObject()->GetComponentInChildren<rt::ScrollRect>(true))
            KeyboardScrollRect::Replace(scroll);
    l.pvpSingleScreenDialog = PVPSingleScreenDialog::Create(root, orientation);
    l.joinGameDialog = JoinGameDialog::Create(root, orientation);
    l.hostGameDialog = HostGameDialog::Create(root, orientation);
    l.termsDialog = TermsDialog::Create(root, orientation);
    l.loginDialog = LoginDialog::Create(root, orientation);
    l.profileDialog = ProfileDialog::Create(root, orientation);
    l.snackbar = Snackbar::Create(root, orientation);
    // These four dialogs take a flag for landscape where the ones above take the orientation
    // itself.
    l.leaderBoardDialog = LeaderBoardDialog::Create(root, orientation == Game::DeviceOrientation::Landscape);
    l.myGamesDialog = MyGamesDialog::Create(root, orientation == Game::DeviceOrientation::Landscape);
    l.savedGamesDialog = SavedGamesDialog::Create(root, orientation == Game::DeviceOrientation::Landscape);
    l.friendsDialog = FriendsDialog::Create(root, orientation == Game::DeviceOrientation::Landscape);

    // The curtain: above every page and dialog, below an open dropdown list.
    SceneObject* curtain = SceneObject::Create("Fullscreen Overlay", root);
    Stretch(curtain);
    // A canvas of its own lets the curtain be sorted apart from its siblings. Without the override
    // it would take its place in the root canvas, and a dialog sorted higher would show through
    // the transition.
    auto* curtainCanvas = curtain->AddComponent<rt::Canvas>();
    curtainCanvas->SetOverrideSorting(true);
    curtainCanvas->SetSortingOrder(Theme::SORT_CURTAIN);
    // Filled with the background colour, so nothing beneath shows at full opacity. Unlike the
    // Background panel, this image keeps taking pointer hits, which holds them off the controls
    // underneath while the curtain is up.
    curtain->AddComponent<rt::Image>()->color = Theme::BACKGROUND;
    // Fades the fill and the mark together. The builder leaves the curtain in place as created;
    // lifting it is left to the controller.
    curtain->AddComponent<rt::CanvasGroup>();
    Text(curtain, "Mark", "\xE2\x99\x94", Theme::MENU_ICON_TEXT * 2, Theme::TEXT_DISABLED);
    l.fullscreenOverlay = curtain;
    return l;
}
