// The player panels: filled from the game data, fed captures, balance and clock texts.
#include "play/PlayerStats.h"

#include <algorithm>

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "net/UserPublic.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "play/Chessboard.h"
#include "play/PieceSprites.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/UIFactory.h"
#include "ui/Theme.h"

namespace {

// Panels in the order they were last enabled. The one a colour's operations address is the most
// recently enabled that is still shown: a layout hidden for the other orientation steps aside.
std::vector<rt::Handle<PlayerStats>> enabledPanels;
// May be empty. Captures then build an object of their own, and RotateBoard leaves the panels
// where they are.
rt::Handle<Chessboard> shownBoard;

// Looks the panel up again at each access instead of keeping a pointer. Portrait and landscape can
// each register a panel of the same colour, and which one is meant changes when the layouts are
// switched. Callers that make several calls in a row take Get() once and keep the result for that
// function.
struct PanelOf {
    PieceColors color;
    PlayerStats* Get() const {
        // OnEnable appends at the back, so walking backwards meets the latest enabled panel first.
        // Entries whose object is gone test false and are skipped.
        for (auto it = enabledPanels.rbegin(); it != enabledPanels.rend(); ++it)
            if (*it && (*it)->color == color && (*it)->IsActiveAndEnabled()) return it->Get();
        // A hidden panel (a network game without that player) is still the one to fill.
        for (auto it = enabledPanels.rbegin(); it != enabledPanels.rend(); ++it)
            if (*it && (*it)->color == color && (*it)->GetSceneObject()->Parent() &&
                (*it)->GetSceneObject()->Parent()->ActiveInHierarchy())
                return it->Get();
        // No panel of this colour is registered under an active parent. Code that uses the arrow
        // has to test the object first, since the arrow hands this null on unchanged.
        return nullptr;
    }
    PlayerStats* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};
const PanelOf whitePanel{PieceColors::WHITE}, blackPanel{PieceColors::BLACK};

// In the row's own units, before the row is scaled: a piece of 35 appears 59.5 wide in the panel
// at the scale of 1.7.
constexpr float CAPTURED_SIZE = 35;
constexpr float CAPTURED_ROW_SCALE = 1.7f;
// 35 / 2.5 = 14, so neighbours of the same type overlap by 21 units and a long run of pawns stays
// short.
constexpr float SAME_PIECE_STEP = CAPTURED_SIZE / 2.5f;
constexpr float PANEL_HEIGHT = 150;
constexpr float AVATAR_SIZE = 120;
constexpr float TIMER_WIDTH = 230;

// Both anchors are the same point, so the size is absolute and does not stretch with the parent.
// The position is the offset from that point to the pivot.
rt::SceneObject* Place(rt::SceneObject* parent, const std::string& name, rt::Vector2 anchor, rt::Vector2 pivot,
                       rt::Vector2 position, rt::Vector2 size) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    auto* r = rt::RectOf(o);
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return o;
}

}  // namespace

// Builds the whole panel with fixed places for its parts. The clock starts hidden and the row
// empty; _SetGameData and _AddCapturedPiece change that later.
PlayerStats* PlayerStats::Create(rt::SceneObject* parent, PieceColors color, float width) {
    rt::SceneObject* root = rt::SceneObject::Create(color == PieceColors::WHITE ? "PlayerStatsWhite" : "PlayerStatsBlack",
                                                    parent);
    auto* rr = rt::RectOf(root);
    rr->SetSizeDelta({width, PANEL_HEIGHT});
    auto* panel = root->AddComponent<PlayerStats>();
    // Set after the component is added, which is fine for the panel list: it stores handles, and
    // the colour is read when a panel is looked up.
    panel->color = color;
    panel->rectTransform = rr;

    rt::SceneObject* avatar = Place(root, "Avatar", {0, 0.5f}, {0, 0.5f}, {0, 0}, {AVATAR_SIZE, AVATAR_SIZE});
    auto* avatarImage = avatar->AddComponent<rt::Image>();
    avatarImage->preserveAspect = true;
    avatarImage->raycastTarget = false;
    panel->avatar = avatarImage;

    const float textLeft = AVATAR_SIZE + Theme::SPACING_S;
    rt::SceneObject* flag = Place(root, "CountryFlag", {0, 1}, {0, 1}, {textLeft, -Theme::SPACING_XS}, {66, 44});
    auto* flagImage = flag->AddComponent<rt::Image>();
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    panel->countryFlag = flagImage;

    // What is left between the avatar and the clock, with a gap on each side, but at least 100.
    // For a width of 600 that is 600 - 120 - 230 = 250 less two gaps.
    const float nameWidth = std::max(100.0f, width - textLeft - TIMER_WIDTH - Theme::SPACING_S);
    // 66 is the flag's width. The name starts behind the flag and gives up the same amount of its
    // own width, so its right end stays clear of the clock. Hiding the flag does not move it.
    rt::SceneObject* name = Place(root, "UserName", {0, 1}, {0, 1}, {textLeft + 66 + Theme::SPACING_XS, 0},
                                  {nameWidth - 66 - Theme::SPACING_XS, 64});
    auto* nameLabel = name->AddComponent<rt::Label>();
    nameLabel->SetFontSize(Theme::TEXT_BODY_SMALL);
    nameLabel->color = Theme::TEXT;
    nameLabel->SetAlignment(rt::TextAnchor::MIDDLE_LEFT);
    nameLabel->SetWrap(false);
    panel->txtUserName = nameLabel;

    // Starts with no width and grows as pieces arrive. The pivot is at the left edge, so both the
    // growth and the scale extend to the right.
    rt::SceneObject* row = Place(root, "CapturedPieces", {0, 0}, {0, 0.5f}, {textLeft, 38}, {0, CAPTURED_SIZE});
    // The row keeps its pieces' own 35-unit layout and is shown larger, to read beside the name.
    rt::RectOf(row)->SetLocalScale({CAPTURED_ROW_SCALE, CAPTURED_ROW_SCALE, 1});
    panel->capturedPiecesParent = row;
    // Starts at the same point as the empty row and is pushed right by each capture. It is the
    // row's sibling, not its child: the row's scale does not enlarge it, and it is not taken for a
    // piece when the row is counted.
    rt::SceneObject* balance = Place(root, "CapturedPiecesBalance", {0, 0}, {0, 0.5f}, {textLeft, 38}, {120, 48});
    auto* balanceLabel = balance->AddComponent<rt::Label>();
    balanceLabel->SetFontSize(Theme::TEXT_CAPTION);
    balanceLabel->color = Theme::TEXT_MUTED;
    balanceLabel->SetAlignment(rt::TextAnchor::MIDDLE_LEFT);
    panel->capturedPiecesBalance = balanceLabel;

    rt::SceneObject* timer = Place(root, "Timer", {1, 0.5f}, {1, 0.5f}, {0, 0}, {TIMER_WIDTH, 96});
    timer->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    panel->timerParent = timer;
    auto* timerLabel = rt::UIFactory::CreateLabel(timer, "TimerText", "00:00", Theme::TEXT_HEADING, Theme::TEXT);
    timerLabel->SetFontStyle(true, false);
    panel->txtTimer = timerLabel;
    // Stays hidden until _SetGameData knows whether this game uses clocks.
    timer->SetActive(false);
    return panel;
}

// ---------------------------------------------------------------- statics

void PlayerStats::OnEnable() {
    // Taking out its own entry first moves a panel that is enabled again to the back and keeps it
    // in the list once. Dead handles are swept out on the way. Hiding a panel does not remove it,
    // because the second pass of PanelOf::Get still has to find it.
    std::erase_if(enabledPanels, [this](const rt::Handle<PlayerStats>& p) { return !p || p.Get() == this; });
    enabledPanels.push_back(this);
}

PlayerStats* PlayerStats::WhitePanel() { return whitePanel.Get(); }
PlayerStats* PlayerStats::BlackPanel() { return blackPanel.Get(); }
void PlayerStats::SetChessboard(Chessboard* board) { shownBoard = board; }

void PlayerStats::SetGameData() {
    if (whitePanel) whitePanel->_SetGameData(GameData::GetWhiteUser());
    if (blackPanel) blackPanel->_SetGameData(GameData::GetBlackUser());
}

// Compares object addresses, so the user must be the very object GameData holds; another object
// with the same data changes nothing.
void PlayerStats::SetAvatar(const Zandrovia::UserPublic* user) {
    if (!user) return;
    if (GameData::GetWhiteUser().get() == user && whitePanel) whitePanel->_SetAvatar(user);
    else if (GameData::GetBlackUser().get() == user && blackPanel) blackPanel->_SetAvatar(user);
}

// The text is shown as it is given; nothing here parses or formats it, whatever the parameter's
// name suggests.
void PlayerStats::SetTimer(PieceColors c, const std::string& secondsRemaining) {
    PlayerStats* panel = (c == PieceColors::WHITE ? whitePanel : blackPanel).Get();
    if (panel) panel->_SetTimer(secondsRemaining);
}

// Here c is the colour of the piece that was taken, so the piece goes to the other side's panel: a
// captured black pawn is added to White's row.
void PlayerStats::AddCapturedPiece(const std::string& pieceChar, int c) {
    PlayerStats* panel = (c == ChessRules::BLACK ? whitePanel : blackPanel).Get();
    if (panel) panel->_AddCapturedPiece(pieceChar, c);
}

void PlayerStats::ClearCapturedPieces() {
    if (whitePanel) whitePanel->_ClearCapturedPieces();
    if (blackPanel) blackPanel->_ClearCapturedPieces();
}

// Both panels get the same signed number, and each decides by its own colour whether it has a lead
// to show.
void PlayerStats::UpdateMaterialBalance(int materialBalance) {
    if (whitePanel) whitePanel->_UpdateMaterialBalance(PieceColors::WHITE, materialBalance);
    if (blackPanel) blackPanel->_UpdateMaterialBalance(PieceColors::BLACK, materialBalance);
}

// Stores the two heights without moving anything. RotateBoard applies them, so it has to be called
// afterwards.
void PlayerStats::SetPositions(float up, float down) {
    for (auto* panel : {whitePanel.Get(), blackPanel.Get()}) {
        if (!panel) continue;
        panel->upPositionY = up;
        panel->downPositionY = down;
    }
}

// Puts each panel on the side of its own pieces. With Black's pieces up, Black takes the upper
// place and White the lower one. Unless the board and both panels are there, neither is moved, so
// the two cannot end up in the same place.
void PlayerStats::RotateBoard() {
    if (!shownBoard || !whitePanel || !blackPanel) return;
    const bool blackUp = shownBoard->BlackPiecesAreUp();
    PlayerStats* w = whitePanel.Get();
    PlayerStats* b = blackPanel.Get();
    // In VR the places differ in x as well as y, so they come from upPosition and downPosition;
    // the z part is not used.
    if (Game::IsVRPlatform()) {
        auto set = [](PlayerStats* p, rt::Vector3 v) { p->rectTransform->SetAnchoredPosition({v.x, v.y}); };
        set(w, blackUp ? w->downPosition : w->upPosition);
        set(b, blackUp ? b->upPosition : b->downPosition);
        return;
    }
    // Changes the height alone and keeps the x that the layout gave the panel.
    auto setY = [](PlayerStats* p, float y) {
        if (!p->rectTransform) return;
        p->rectTransform->SetAnchoredPosition({p->rectTransform->anchoredPosition().x, y});
    };
    setY(w, blackUp ? w->downPositionY : w->upPositionY);
    setY(b, blackUp ? b->upPositionY : b->downPositionY);
}

// ---------------------------------------------------------------- one panel

void PlayerStats::_SetGameData(const std::shared_ptr<Zandrovia::UserPublic>& user) {
    // An empty seat in a network game hides the whole panel. PanelOf can still find it while its
    // parent is active, so a later call with a user reaches it and shows it again.
    if (!user && GameData::IsNetworkGame()) {
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    // True only with a user present, which is what lets the next step ask that user for the
    // country code.
    const bool flagShown = GameData::GetAILevel() == -1 && user &&
                           GameData::GetGameType() != GameTypes::PLAYER_VS_PLAYER_SINGLE_SCREEN;
    if (countryFlag) {
        countryFlag->sprite = flagShown ? Game::GetFlagForCountryCode(user->GetCountryCode()) : nullptr;
        // No flag sprite at all (flags not loaded): nothing rather than a blank box.
        countryFlag->GetSceneObject()->SetActive(flagShown && countryFlag->sprite);
    }
    // Without a user the old text stays in the label but is hidden with it.
    if (txtUserName) txtUserName->GetSceneObject()->SetActive(static_cast<bool>(user));
    if (user && txtUserName) {
        // The name comes from outside: escaped, so only our own rating markup is markup.
        std::string text = user->displayName ? rt::RichText::Escape(*user->displayName)
                                             : ChessUtils::GetLocalizedString("general.user.guest", std::nullopt);
        // Public games add the rating in bold, with a question mark while it is provisional: 1500
        // becomes " (1500?)". This is appended after the escaping, otherwise its tags would be
        // shown as text.
        if (GameData::IsPublicGame())
            text += " <b>(" + std::to_string(user->GetPVPRandomRating()) +
                    (user->isPVPRandomRatingProvisional() ? "?" : "") + ")</b>";
        txtUserName->SetText(text);
        // Done at once, so the label's layout matches the new text in this same frame.
        rt::LayoutRebuilder::ForceRebuildLayoutImmediate(txtUserName->GetRectTransform());
    }
    _SetAvatar(user.get());
    if (timerParent) {
        // An analysed game shows its clocks only when move times were recorded; otherwise there
        // would be nothing to put in them.
        const bool clocks = GameData::UsesTimers() &&
                            (GameData::GetGameType() != GameTypes::ANALYZE || !GameData::GetMoveTimes().empty());
        timerParent->SetActive(clocks);
    }
    // A connected cast receiver gets the same player. The name is sent as stored, without the
    // markup and without the localized guest name; a missing one is sent as an empty string.
    if (ChromeCast::isConnected && user) {
        CastMessages::PlayerData data{user->displayName.value_or(""), user->GetPVPRandomRating(),
                                      user->isPVPRandomRatingProvisional(), user->GetCountryCode(), user->GetPhotoURL()};
        ChromeCast::SendCastMessage(CastMessages::SetPlayerData(color == PieceColors::WHITE ? 'w' : 'b', data));
    }
}

void PlayerStats::_SetAvatar(const Zandrovia::UserPublic* user) {
    if (!avatar) return;
    // Two cases differ here. No user gives the anonymous picture, while a user whose photo texture
    // is null gives no sprite, and the image becomes a plain box in the raised surface colour.
    std::shared_ptr<rt::Texture2D> texture = user ? user->GetPhotoTexture() : Game::anonymousUserAvatarTexture;
    avatar->sprite = texture ? rt::Sprite::FromTexture(texture) : nullptr;
    // The colour tints the sprite, so white leaves the photo as it is.
    avatar->color = texture ? rt::Color::White() : Theme::SURFACE_RAISED;
}

void PlayerStats::_SetTimer(const std::string& text) {
    if (txtTimer) txtTimer->SetText(text);
}

namespace {
// Returns a copy holding only live, active children. Destroyed pieces can still be in the child
// list for a while and must not count for order or spacing. As a copy it also stays valid while
// siblings are being reordered.
std::vector<rt::SceneObject*> ActiveChildren(rt::SceneObject* row) {
    std::vector<rt::SceneObject*> out;
    for (auto* child : row->Children())
        if (!child->IsDestroyed() && child->ActiveSelf()) out.push_back(child);
    return out;
}
PieceController* PieceOf(rt::SceneObject* o) { return o->GetComponent<PieceController>(); }
}  // namespace

// Adds one piece in sorted order (pawns, knights, bishops, then rooks and queens) and then spaces
// the whole row again. A piece letter missing from the rules' table is ignored.
void PlayerStats::_AddCapturedPiece(const std::string& pieceChar, int c) {
    if (!capturedPiecesParent) return;
    auto typeIt = ChessRules::String2PieceTypes.find(pieceChar);
    if (typeIt == ChessRules::String2PieceTypes.end()) return;
    // Counted before the new piece joins the row, so it does not count itself. The index is the
    // piece type's value; types from 4 up are left out.
    int counts[4] = {0, 0, 0, 0};
    for (auto* child : ActiveChildren(capturedPiecesParent.Get()))
        if (auto* p = PieceOf(child); p && static_cast<int>(p->GetType()) < 4) ++counts[static_cast<int>(p->GetType())];

    PieceController* piece = shownBoard ? shownBoard->InstantiatePiece2D(pieceChar, c, true, "") : nullptr;
    rt::SceneObject* object = piece ? piece->GetSceneObject() : nullptr;
    // With no board, or none that yields a piece, a bare image with a piece controller stands in,
    // so that sorting and spacing can still read its type.
    if (!object) {
        object = rt::SceneObject::Create("CapturedPiece");
        object->AddComponent<rt::Image>();
        piece = object->AddComponent<PieceController>();
        piece->Init(typeIt->second, c == ChessRules::WHITE ? PieceColors::WHITE : PieceColors::BLACK, "");
    }
    object->SetParent(capturedPiecesParent.Get());
    auto* r = rt::RectOf(object);
    // A piece made by the board can carry the board's scale, rotation and anchors. All are reset
    // so that the row's positions, measured from its left edge, hold for it too.
    r->SetLocalScale({1, 1, 1});
    r->SetLocalRotationZ(0);
    r->SetAnchors({0, 0.5f}, {0, 0.5f});
    r->SetPivot({0, 0.5f});
    r->SetSizeDelta({CAPTURED_SIZE, CAPTURED_SIZE});
    if (auto* canvas = object->GetComponent<rt::Canvas>()) rt::SceneObject::Destroy(canvas);
    if (auto* image = object->GetComponent<rt::Image>()) {
        image->raycastTarget = false;
        // Drawn at the row's own pixel size, so the small pieces stay crisp too.
        rt::Canvas* canvas = r->RootCanvas();
        // Size on screen in pixels, rounded to the nearest and at least 4. With a canvas factor of
        // 2 and the row's 1.7 it is 35 * 3.4 = 119.
        const float scale = (canvas ? canvas->ScaleFactor() : 1.0f) * rt::RectOf(capturedPiecesParent.Get())->localScale().x;
        const int px = std::max(4, static_cast<int>(CAPTURED_SIZE * scale + 0.5f));
        image->sprite = PieceSprites::White(px)[static_cast<size_t>(typeIt->second)];
    }

    // The slot behind all pieces of the same or an earlier kind. With three pawns, a knight and a
    // rook in the row, a bishop gets 3 + 1 + 0 = 4 and lands just before the rook. A letter not
    // listed goes to the front.
    int index = 0;
    switch (pieceChar[0]) {
        case 'p': index = counts[0]; break;
        case 'n': index = counts[0] + counts[1]; break;
        case 'b': index = counts[0] + counts[1] + counts[2]; break;
        case 'r':
        case 'q': index = counts[0] + counts[1] + counts[2] + counts[3]; break;
        default: index = 0;
    }
    // Sibling order counts only live images; destroyed ones wait at the end of the list meanwhile.
    auto active = ActiveChildren(capturedPiecesParent.Get());
    // The new piece is already a child of the row, so it is taken out here to make the index refer
    // to the others.
    active.erase(std::remove(active.begin(), active.end(), object), active.end());
    // Takes over the sibling index of the live piece now in that slot, because with destroyed
    // children in the list the slot number and the sibling index can differ. Past the last live
    // piece it goes to the very end.
    object->SetSiblingIndex(index < static_cast<int>(active.size()) ? active[index]->GetSiblingIndex() : capturedPiecesParent->ChildCount() - 1);

    // Walks the row from the left: a small step after a piece of the same type, a full one
    // otherwise. Two pawns and a knight stand at 0, 14 and 49, which makes the row 49 + 35 = 84
    // wide.
    float x = 0, lastX = 0;
    PieceController* previous = nullptr;
    for (auto* child : ActiveChildren(capturedPiecesParent.Get())) {
        PieceController* p = PieceOf(child);
        if (previous) x += (p && previous->GetType() == p->GetType()) ? SAME_PIECE_STEP : CAPTURED_SIZE;
        rt::RectOf(child)->SetAnchoredPosition({x, 0});
        lastX = x;
        previous = p;
    }
    auto* rowRect = rt::RectOf(capturedPiecesParent.Get());
    rowRect->SetSizeDelta({lastX + CAPTURED_SIZE, rowRect->sizeDelta().y});
    if (capturedPiecesBalance) {
        auto* br = capturedPiecesBalance->GetRectTransform();
        // The label lies outside the scaled row, so the row's width is scaled here by hand: 84
        // units take 84 * 1.7 = 142.8 in the panel, and the label follows after a small gap.
        br->SetAnchoredPosition(
            {rowRect->anchoredPosition().x + (lastX + CAPTURED_SIZE) * rowRect->localScale().x + Theme::SPACING_XS,
             br->anchoredPosition().y});
    }
}

void PlayerStats::_ClearCapturedPieces() {
    if (!capturedPiecesParent) return;
    for (auto* child : capturedPiecesParent->Children()) {
        // Deactivated first, so the piece disappears and drops out of ActiveChildren at once, even
        // if the destroyed object stays in the child list a little longer.
        child->SetActive(false);
        rt::SceneObject::Destroy(child);
    }
    auto* rowRect = rt::RectOf(capturedPiecesParent.Get());
    rowRect->SetSizeDelta({0, rowRect->sizeDelta().y});
    // Only the place goes back to the start of the row. The text is left to
    // _UpdateMaterialBalance.
    if (capturedPiecesBalance) {
        auto* br = capturedPiecesBalance->GetRectTransform();
        br->SetAnchoredPosition({rowRect->anchoredPosition().x, br->anchoredPosition().y});
    }
}

// The balance is positive when White leads. For 3, White shows "+3" and Black nothing; for -2,
// Black shows "+2" and White nothing. At 0 both texts are emptied, which also removes an earlier
// lead.
void PlayerStats::_UpdateMaterialBalance(PieceColors c, int materialBalance) {
    if (!capturedPiecesBalance) return;
    std::string text;
    if (c == PieceColors::WHITE && materialBalance > 0) text = "+" + std::to_string(materialBalance);
    if (c == PieceColors::BLACK && materialBalance < 0) text = "+" + std::to_string(-materialBalance);
    capturedPiecesBalance->SetText(text);
}
