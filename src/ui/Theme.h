// The one visual theme of the application: colours, text sizes, spacing and control sizes in
// reference pixels of the root canvases (portrait 1080x1920, landscape 1920x1080). Every scene,
// page, dialog and panel takes its looks from here, so the app reads as one piece.
#pragma once

#include "runtime/ui/Geometry.h"

namespace Theme {

using rt::Color;

// Surfaces, darkest first.
inline constexpr Color BACKGROUND = Color::FromRGBA8(0x1E, 0x1C, 0x1A);
inline constexpr Color SURFACE = Color::FromRGBA8(0x2B, 0x28, 0x25);
inline constexpr Color SURFACE_RAISED = Color::FromRGBA8(0x38, 0x34, 0x30);
inline constexpr Color TOP_BAR = Color::FromRGBA8(0x26, 0x23, 0x21);
inline constexpr Color OVERLAY_DIM = Color::FromRGBA8(0x00, 0x00, 0x00, 0xA6);
inline constexpr Color DIVIDER = Color::FromRGBA8(0x4A, 0x45, 0x40);

// Text.
inline constexpr Color TEXT = Color::FromRGBA8(0xF0, 0xEC, 0xE6);
inline constexpr Color TEXT_MUTED = Color::FromRGBA8(0xC6, 0xC1, 0xB8);
inline constexpr Color TEXT_DISABLED = Color::FromRGBA8(0x7A, 0x74, 0x6C);
inline constexpr Color TEXT_ON_ACCENT = Color::FromRGBA8(0x1E, 0x1C, 0x1A);

// Accents and states.
inline constexpr Color ACCENT = Color::FromRGBA8(0xFF, 0xB5, 0x00);  // selected choice, primary button
inline constexpr Color ACCENT_HIGHLIGHTED = Color::FromRGBA8(0xFF, 0xC8, 0x40);
inline constexpr Color ACCENT_PRESSED = Color::FromRGBA8(0xD9, 0x99, 0x00);
inline constexpr Color SUCCESS = Color::FromRGBA8(0x6C, 0xB8, 0x4A);
inline constexpr Color ERROR = Color::FromRGBA8(0xC3, 0x57, 0x4C);
inline constexpr Color INFO = Color::FromRGBA8(0x5B, 0x9B, 0xD5);

// Neutral fills: an image whose colour comes only from its control's state tint, and a hit
// area that draws nothing.
inline constexpr Color UNTINTED = Color::White();
inline constexpr Color INVISIBLE = Color::Clear();

// Buttons.
inline constexpr Color BUTTON = Color::FromRGBA8(0x45, 0x40, 0x3B);
inline constexpr Color BUTTON_HIGHLIGHTED = Color::FromRGBA8(0x55, 0x4F, 0x49);
inline constexpr Color BUTTON_PRESSED = Color::FromRGBA8(0x33, 0x2F, 0x2B);
inline constexpr Color BUTTON_DISABLED = Color::FromRGBA8(0x33, 0x30, 0x2D, 0x99);

// Keyboard, remote and gamepad focus: a ring that must be visible on every surface.
inline constexpr Color FOCUS_RING = Color::FromRGBA8(0x4F, 0xC3, 0xF7);
inline constexpr float FOCUS_RING_WIDTH = 6;

// Text sizes (reference pixels). At 960x540 the landscape root scales by 0.5, so nothing
// smaller than BODY_SMALL is used for text a user must read.
inline constexpr float TEXT_TITLE = 64;
inline constexpr float TEXT_HEADING = 52;
inline constexpr float TEXT_BODY = 44;
inline constexpr float TEXT_BODY_SMALL = 36;
inline constexpr float TEXT_CAPTION = 30;

// Spacing and sizes.
inline constexpr float SPACING_XS = 8;
inline constexpr float SPACING_S = 16;
inline constexpr float SPACING_M = 32;
inline constexpr float SPACING_L = 48;
inline constexpr float SPACING_XL = 80;
inline constexpr float TOP_BAR_HEIGHT = 150;
inline constexpr float BUTTON_HEIGHT = 140;
inline constexpr float ICON_BUTTON_SIZE = 120;
inline constexpr float DIALOG_PADDING = 48;
inline constexpr float DIALOG_WIDTH_PORTRAIT = 960;
inline constexpr float DIALOG_WIDTH_LANDSCAPE = 1200;
inline constexpr float SIDE_MENU_WIDTH = 780;

// Chat overlay of online games: the panel over the board and the log's text styles.
inline constexpr Color CHAT_BACKGROUND = Color::FromRGBA8(0x2B, 0x28, 0x25);
inline constexpr Color CHAT_OWN = Color::FromRGBA8(0xFF, 0xD0, 0x66);
inline constexpr Color CHAT_OTHERS = Color::FromRGBA8(0xF0, 0xEC, 0xE6);
inline constexpr Color CHAT_SYSTEM = Color::FromRGBA8(0x9F, 0xC8, 0xEE);
inline constexpr Color CHAT_AUTHOR = Color::FromRGBA8(0xC6, 0xC1, 0xB8);

// Drawing layers above the page: dialogs take 20 + their stack index; the status line stays
// above every dialog, so a message about the open dialog is never hidden by it.
inline constexpr int SNACKBAR_SORTING_ORDER = 100;
// The popup menu opens over the top dialog (so above any stack height met in practice).
inline constexpr int CONTEXT_MENU_SORTING_ORDER = 90;

// Main menu: a column of wide buttons in portrait, a row of tall tiles in landscape.
inline constexpr Color TILE = Color::FromRGBA8(0x32, 0x2E, 0x2A);
inline constexpr Color TILE_HIGHLIGHTED = Color::FromRGBA8(0x40, 0x3B, 0x36);
inline constexpr Color TILE_PRESSED = Color::FromRGBA8(0x28, 0x25, 0x22);
inline constexpr Color TILE_SUBTITLE_BAND = Color::FromRGBA8(0x00, 0x00, 0x00, 0x33);
inline constexpr float MENU_BUTTON_WIDTH = 900;
inline constexpr float MENU_BUTTON_HEIGHT = 250;
inline constexpr float MENU_BUTTON_SPACING = 40;
inline constexpr float MENU_TILE_WIDTH = 380;
inline constexpr float MENU_TILE_HEIGHT = 720;
inline constexpr float MENU_TILE_SPACING = 40;
inline constexpr float MENU_ICON_TEXT = 110;
inline constexpr float MENU_SUBTITLE_BAND = 84;
inline constexpr float GEAR_SIZE = 200;
inline constexpr float CARD_WIDTH = 900;

// Sliders.
inline constexpr Color SLIDER_TRACK = Color::FromRGBA8(0x4A, 0x45, 0x40);
inline constexpr float SLIDER_HEIGHT = 90;
inline constexpr float SLIDER_TRACK_HEIGHT = 16;
inline constexpr float SLIDER_HANDLE_SIZE = 64;

// Game statistics: judgement names as text on a dialog panel, and the cover shown until an
// analysis exists.
inline constexpr Color ANALYSIS_BEST = Color::FromRGBA8(0x8C, 0xC8, 0x5A);
inline constexpr Color ANALYSIS_GOOD = Color::FromRGBA8(0xA8, 0xC4, 0x98);
inline constexpr Color ANALYSIS_INACCURACY = Color::FromRGBA8(0xE0, 0xD0, 0x70);
inline constexpr Color ANALYSIS_MISTAKE = Color::FromRGBA8(0xF0, 0xA0, 0x50);
inline constexpr Color ANALYSIS_BLUNDER = Color::FromRGBA8(0xF0, 0x70, 0x68);
inline constexpr Color OVERLAY_STATISTICS = Color::FromRGBA8(0x38, 0x34, 0x30, 0xF2);

// Analysis view: the score bar (White's share light over Black's dark track).
inline constexpr Color SCORE_BAR_WHITE = Color::FromRGBA8(0xF0, 0xEC, 0xE6);
inline constexpr Color SCORE_BAR_BLACK = Color::FromRGBA8(0x10, 0x0F, 0x0E);
inline constexpr float SCORE_BAR_THICKNESS = 16;

// Game set-up pages and dialogs: rows of choice buttons with a caption over each row.
inline constexpr float SETUP_WIDTH_PORTRAIT = 980;
inline constexpr float SETUP_CHOICES_WIDTH_LANDSCAPE = 1060;
inline constexpr float SETUP_SIDE_WIDTH_LANDSCAPE = 720;
inline constexpr float SETUP_CHOICE_HEIGHT = 110;
inline constexpr float SETUP_ICON_SIZE = 84;
inline constexpr float SETUP_CAPTION_HEIGHT = 44;
inline constexpr float SETUP_CARD_PADDING = 40;
inline constexpr float SETUP_ROW_SPACING = 26;
inline constexpr float SETUP_BUTTON_SPACING = 12;

// Lists: the user's own leaderboard row is tinted, every other row's normal fill is clear.
inline constexpr Color LIST_OWN_ROW = Color{0.945f, 0.843f, 0.149f, 0.2f};
// Game results in the lists: won, lost, and drawn or unfinished.
inline constexpr Color RESULT_WIN = Color{0.35f, 0.9f, 0.35f, 1};
inline constexpr Color RESULT_LOSS = Color{0.9f, 0.35f, 0.35f, 1};
inline constexpr Color RESULT_OTHER = Color{0.5f, 0.5f, 0.5f, 1};

// Drawing order of the layers over a scene's pages (dialogs stack from 20 upwards; an open
// dropdown list is drawn above all of these).
inline constexpr int SORT_FOCUS_RING = 990;
inline constexpr int SORT_CURTAIN = 1000;

}  // namespace Theme
