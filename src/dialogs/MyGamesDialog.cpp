/*
 * Builds a paged list of games in code, fills it from one server page at a time and hands the
 * marked game to analysis. Create lays out the widgets, Init wires the buttons, and Open goes back
 * to page 1; once the dialog is shown, OnShown derives the page size from the viewport and starts
 * PopulateGamesList. The page buttons reach the same loader through ChangePage, while a row click
 * sets currentlyMarkedGameUUID, which ViewAsync reads. generation_ connects these paths: it is
 * raised on showing, closing and paging, and a load that resumes to find another value leaves the
 * widgets alone.
 */
#include "dialogs/MyGamesDialog.h"

#include "dialogs/ListPager.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Scene.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/ISceneMainMenu.h"
#include "core/SceneHandler.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "play/Chessboard2D.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/MessageDialog.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>
#include <cmath>

using Zandrovia::User;

using DialogWidgets::Localized;
using DialogWidgets::Place;

namespace {

// Overwrites all four directions on every call, with null for a side that leads nowhere, so a link
// to a row of an earlier page does not survive a relink. A null widget is skipped, which lets
// SetNavigation pass handles without testing them.
void Link(rt::Selectable* s, rt::Selectable* up, rt::Selectable* down, rt::Selectable* left, rt::Selectable* right) {
    if (!s) return;
    s->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    s->navigation.selectOnUp = up;
    s->navigation.selectOnDown = down;
    s->navigation.selectOnLeft = left;
    s->navigation.selectOnRight = right;
}

}  // namespace

// Hands out a reference to a function-local static, so an assignment through it replaces the call
// for later page loads of every dialog instance.
MyGamesDialog::PageRequest& MyGamesDialog::GetOnlineGames() {
    static PageRequest request = [](int page, int size) { return User::GetOnlineGamesAsync(page, size); };
    return request;
}
// Replaceable in the same way as the page call. The id is taken by value and moved on, so the
// request does not depend on the caller's string.
MyGamesDialog::GameRequest& MyGamesDialog::GetOnlineGame() {
    static GameRequest request = [](std::string uuid) { return User::GetOnlineGameAsync(std::move(uuid)); };
    return request;
}

// Builds the whole tree under the layer and returns it inactive; Init is not called here. The
// landscape flag decides just how the list and the preview share the space.
MyGamesDialog* MyGamesDialog::Create(rt::SceneObject* layer, bool landscape) {
    using namespace DialogWidgets;
    rt::SceneObject* root = CreateStretched(layer, "My Games Dialog");
    auto* d = root->AddComponent<MyGamesDialog>();
    rt::SceneObject* bg = CreateStretched(root, "Background");
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE;
    d->dialogBackground = bg;
    const float bar = Theme::TOP_BAR_HEIGHT;
    const float pad = Theme::DIALOG_PADDING;
    const float icon = Theme::ICON_BUTTON_SIZE;
    rt::Label* title = CreateLabel(bg, "Title", Localized("dialogs.myGames.title", "My games"), Theme::TEXT_HEADING,
                                   rt::TextAnchor::MIDDLE_LEFT);
    title->SetWrap(false);
    // The right edge stops at pad + icon from the side, so a long title, which does not wrap, is
    // kept out of the close button's corner.
    Place(title->GetSceneObject(), {0, 1}, {1, 1}, {pad, -bar}, {-pad - icon, 0});
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {icon, icon});
    // Centres the square button vertically in the bar. With a bar of 100 and an icon of 60 the
    // offsets run from -100 + 20 = -80 to -20, which is 60 high with 20 left above and below.
    Place(close->GetSceneObject(), {1, 1}, {1, 1}, {-icon - Theme::SPACING_S, -bar + (bar - icon) / 2},
          {-Theme::SPACING_S, -(bar - icon) / 2});
    d->btnClose = close;

    // Portrait: the list above the preview and buttons; landscape: beside them.
    rt::SceneObject* listArea = CreateStretched(bg, "List Area");
    rt::SceneObject* sideArea = CreateStretched(bg, "Preview Area");
    // Both areas use the same split value, 0.58 of the width or 0.42 of the height, so they meet
    // there; SPACING_S on either side makes the gap. Change the two numbers of a branch together.
    if (landscape) {
        Place(listArea, {0, 0}, {0.58f, 1}, {pad, pad}, {-Theme::SPACING_S, -bar});
        Place(sideArea, {0.58f, 0}, {1, 1}, {Theme::SPACING_S, pad}, {-pad, -bar});
    } else {
        Place(listArea, {0, 0.42f}, {1, 1}, {pad, Theme::SPACING_S}, {-pad, -bar});
        Place(sideArea, {0, 0}, {1, 0.42f}, {pad, pad}, {-pad, -Theme::SPACING_S});
    }
    const float pagerH = Theme::BUTTON_HEIGHT;
    rt::SceneObject* viewport = CreateStretched(listArea, "Scroll View");
    // The viewport ends above the pager, so the height that OnShown divides into rows holds rows
    // alone.
    Place(viewport, {0, 0}, {1, 1}, {0, pagerH + Theme::SPACING_S}, {0, 0});
    d->scrollViewViewport = rt::RectOf(viewport);
    d->scrollViewContent = CreateStretched(viewport, "Content");
    ListPager pager = ListPager::Build(listArea, false);
    Place(pager.root.Get(), {0, 0}, {1, 0}, {0, 0}, {0, pagerH});
    d->btnPreviousPage = pager.btnPreviousPage;
    d->btnNextPage = pager.btnNextPage;
    d->txtPageNumber = pager.txtPageNumber;

    const float buttonH = Theme::BUTTON_HEIGHT;
    rt::SceneObject* board = CreateStretched(sideArea, "Chessboard Container");
    Place(board, {0, 0}, {1, 1}, {0, buttonH + Theme::SPACING_S}, {0, 0});
    d->chessboardContainer = board;
    d->btnView = CreateButton(sideArea, "Btn View", Localized("dialogs.myGames.btnView", "VIEW"), {0, 0}, true);
    Place(d->btnView->GetSceneObject(), {0.2f, 0}, {0.8f, 0}, {0, 0}, {0, buttonH});
    root->SetActive(false);
    return d;
}

// Listeners capture a Handle instead of this, so a click that arrives after the dialog is
// destroyed finds an empty handle and does nothing. Ends with an empty list, no mark and View
// disabled.
void MyGamesDialog::Init() {
    FullScreenDialog::Init();
    rt::Handle<MyGamesDialog> self(this);
    auto bind = [&](rt::Button* b, void (MyGamesDialog::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] {
            if (MyGamesDialog* d = self.Get()) (d->*fn)();
        });
    };
    bind(btnView.Get(), &MyGamesDialog::OnBtnView_Clicked);
    bind(btnPreviousPage.Get(), &MyGamesDialog::OnBtnPreviousPage_Clicked);
    bind(btnNextPage.Get(), &MyGamesDialog::OnBtnNextPage_Clicked);
    ClearGamesList();
    ClearChessboard();
    currentlyMarkedGameUUID.reset();
    if (btnView) btnView->SetInteractable(false);
}

// Does not load by itself: it resets the page, then leaves the work to the callbacks given to
// Show. The page number is hidden so that a number from an earlier opening is not seen while the
// first page loads.
void MyGamesDialog::Open() {
    currentPage = 1;
    if (txtPageNumber) txtPageNumber->GetSceneObject()->SetActive(false);
    rt::Handle<MyGamesDialog> self(this);
    Show(
        [self]() -> rt::Task<> {
            if (MyGamesDialog* d = self.Get()) d->OnShown();
            co_return;
        },
        [self]() -> rt::Task<> {
            if (MyGamesDialog* d = self.Get()) {
                // Raised on closing, so a load still in flight is recognised as old even if the
                // dialog is open again by the time it returns.
                ++d->generation_;
                d->ClearGamesList();
                d->ClearChessboard();
            }
            co_return;
        },
        nullptr);
    Analytics::LogEvent("myGamesDialog", "open");
}

// Fits a whole number of rows into the viewport. The height of an existing row is used if there is
// one, otherwise 120.
void MyGamesDialog::OnShown() {
    float h = 0;
    if (!listEntries.empty() && listEntries.front()) h = rt::RectOf(listEntries.front()->GetSceneObject())->rect().height;
    if (h <= 0) h = 120;
    const float v = scrollViewViewport ? scrollViewViewport->rect().height : 0;
    pageSize = ListPager::PageSize(v, h);
    // Stretches the rows to fill the viewport exactly: a height of 1000 with a page size of 8
    // gives rows of 125 instead of 120. This relies on PageSize returning at least 1. With no
    // viewport height the plain row height stays.
    correctedListEntryHeight = v > 0 ? v / pageSize : h;
    // The old board goes first, so the container holds a single board after each showing.
    ClearChessboard();
    if (chessboardContainer) chessboard = CreatePreviewBoard(chessboardContainer.Get());
    // Must come before the load, which takes its copy of the number when it starts.
    ++generation_;
    PopulateGamesList().Detach();
}

// Prefers the prefab set on Game and otherwise uses the board's own. Returns null when the
// instance has no Chessboard2D in it; callers may store that, since Preview ignores a null board.
Chessboard2D* MyGamesDialog::CreatePreviewBoard(rt::SceneObject* container) {
    rt::SceneObject::Template prefab = Game::prefabChessboard2D ? Game::prefabChessboard2D : Chessboard2D::Prefab();
    rt::SceneObject* o = rt::SceneObject::Instantiate(prefab, container);
    Chessboard2D* board = o ? o->GetComponentInChildren<Chessboard2D>(true) : nullptr;
    if (!board) return nullptr;
    board->labelsPosition = Chessboard2D::LabelsPosition::HIDDEN;
    board->Init(nullptr, nullptr, std::nullopt);
    board->ChangeDesign(2);
    return board;
}

void MyGamesDialog::Preview(Chessboard2D* board, const std::optional<std::string>& fen, std::optional<PieceColors> ourColor) {
    if (!board) return;
    // A position the rules refuse shows an empty board rather than a half-read one.
    board->RepositionPieces(fen && ChessRules::validate_fen(*fen) == 0 ? *fen : std::string());
    // An absent colour compares unequal to BLACK, so it gets the same view as white.
    board->RotateBoard(ourColor == PieceColors::BLACK ? Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP
                                                      : Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP);
}

// The mark goes together with the rows and View is disabled with it, because the marked row no
// longer exists. Handles of rows already destroyed are skipped, and calling this on an empty list
// is harmless.
void MyGamesDialog::ClearGamesList() {
    if (btnView) btnView->SetInteractable(false);
    currentlyMarkedGameUUID.reset();
    for (auto& e : listEntries)
        if (e) rt::SceneObject::Destroy(e->GetSceneObject());
    listEntries.clear();
}

void MyGamesDialog::ClearChessboard() {
    if (chessboardContainer)
        for (rt::SceneObject* child : chessboardContainer->Children()) rt::SceneObject::Destroy(child);
    chessboard = nullptr;
}

std::vector<ListEntryGame*> MyGamesDialog::Rows() const {
    std::vector<ListEntryGame*> out;
    for (const auto& e : listEntries)
        if (ListEntryGame* r = e.Get()) out.push_back(r);
    return out;
}

// Loads currentPage and rebuilds the rows from the answer. The page buttons are off while it waits
// and come back on at the end of a successful fill.
rt::Task<> MyGamesDialog::PopulateGamesList() {
    if (btnPreviousPage) btnPreviousPage->SetInteractable(false);
    if (btnNextPage) btnNextPage->SetInteractable(false);
    rt::Handle<MyGamesDialog> self(this);
    // Copied before the wait, to be compared with the member afterwards. After the wait the code
    // goes through d, not this, since the dialog may have been destroyed meanwhile.
    const int generation = generation_;
    auto [games, total] = co_await GetOnlineGames()(currentPage, pageSize);
    MyGamesDialog* d = self.Get();
    // Closed, reopened or another page asked for meanwhile: this answer is stale.
    if (!d || !d->isShown || d->generation_ != generation) co_return;
    // No value means the request failed; an empty vector is a valid page without rows and goes on
    // below.
    if (!games) {
        MessageDialog::ShowMessage(Localized("general.errors.network", "Network error. Please check your connection."));
        co_return;
    }
    // Clearing here as well makes a repeated load replace the rows instead of adding to them.
    d->ClearGamesList();
    d->totalPages = ListPager::TotalPages(total, d->pageSize);
    for (size_t i = 0; i < games->size(); ++i) {
        const OnlineGameShort& g = (*games)[i];
        rt::SceneObject* o = rt::SceneObject::Instantiate(d->template_listEntryOnlineGame, d->scrollViewContent.Get());
        ListEntryGame* row = o ? o->GetComponent<ListEntryGame>() : nullptr;
        // A row that cannot be built leaves its slot blank, because positions come from i and not
        // from the number of rows made.
        if (!row) continue;
        auto* rect = rt::RectOf(o);
        // Anchored across the top edge with the pivot at the top, so y is simply minus the index
        // times the height: with rows of 125 the third one (i = 2) sits at -250.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({rect->sizeDelta().x, d->correctedListEntryHeight});
        rect->SetAnchoredPosition({0, -static_cast<float>(i) * d->correctedListEntryHeight});
        // The row keeps the record itself, because its callbacks read it long after the local page
        // vector is gone.
        row->onlineGame = g;
        if (row->txtDate) row->txtDate->SetText(ListEntryGame::FormatDate(g.dateCreated));
        if (row->opponentCountryFlag)
            row->opponentCountryFlag->sprite = Game::GetFlagForCountryCode(g.opponentUser ? g.opponentUser->GetCountryCode() : "");
        if (row->txtOpponentName) row->txtOpponentName->SetText(ListEntryGame::OpponentText(g.opponentUser.get()));
        if (row->imgYourColor) row->imgYourColor->color = g.ourColor == PieceColors::WHITE ? rt::Color::White() : rt::Color::Black();
        if (row->txtResult) {
            if (g.WeWin()) {
                row->txtResult->SetText(Localized("dialogs.myGames.win", "win"));
                row->txtResult->color = Theme::RESULT_WIN;
            } else if (g.OpponentWins()) {
                row->txtResult->SetText(Localized("dialogs.myGames.loss", "loss"));
                row->txtResult->color = Theme::RESULT_LOSS;
            } else {
                // Reached when neither side has won: 'd' is a draw, and any other value shows a
                // dash.
                row->txtResult->SetText(g.result == 'd' ? Localized("dialogs.myGames.draw", "draw") : std::string("-"));
                row->txtResult->color = Theme::RESULT_OTHER;
            }
        }
        // Compares with the page size, not with the number of games. With a page size of 8 the row
        // at i = 7 loses its line, while a short page of 5 keeps all of its lines.
        if (static_cast<int>(i) == d->pageSize - 1 && row->separator) row->separator->SetActive(false);
        rt::Handle<MyGamesDialog> owner = self;
        // Looks up the dialog's board at the time of the call, so the row needs no pointer to a
        // board that closing the dialog destroys.
        row->onFocused = [owner](ListEntryGame* entry) {
            MyGamesDialog* dlg = owner.Get();
            if (!dlg || !entry || !entry->onlineGame) return;
            Preview(dlg->chessboard.Get(), entry->onlineGame->lastFEN, entry->onlineGame->ourColor);
        };
        rt::Handle<ListEntryGame> rowHandle(row);
        if (row->containerButton)
            row->containerButton->onClick.AddListener([owner, rowHandle] {
                MyGamesDialog* dlg = owner.Get();
                ListEntryGame* entry = rowHandle.Get();
                if (!dlg || !entry || !entry->onlineGame) return;
                // The mark is set before View is enabled, since ViewAsync returns at once without
                // one. The click then runs the focus callback too, so the board shows the marked
                // game.
                dlg->currentlyMarkedGameUUID = entry->onlineGame->gameUUID;
                if (dlg->btnView) dlg->btnView->SetInteractable(true);
                UIInteractionsMainMenu::MarkSelectedListItem(entry->containerButton.Get());
                if (entry->onFocused) entry->onFocused(entry);
                // With arrow keys in use the focus jumps to View, so the next confirm opens the
                // game just marked.
                if (Game::arrowKeyPressed && dlg->btnView) rt::EventSystem::SetSelectedGameObject(dlg->btnView->GetSceneObject());
            });
        if (i == 0 && Game::arrowKeyPressed && row->containerButton)
            rt::EventSystem::SetSelectedGameObject(row->containerButton->GetSceneObject());
        d->listEntries.push_back(row);
    }
    ListPager::ShowPageText(d->txtPageNumber.Get(), d->currentPage, d->totalPages);
    if (d->btnPreviousPage) d->btnPreviousPage->SetInteractable(true);
    if (d->btnNextPage) d->btnNextPage->SetInteractable(true);
    // Comes last because it reads the finished listEntries through Rows.
    d->SetNavigation();
}

// Chains the rows vertically between Close and the pager. With three rows, row 0 goes up to Close,
// row 2 goes down to Previous, and Close leads back to row 0. Without rows, first and last are
// null and the links to them lead nowhere.
void MyGamesDialog::SetNavigation() {
    std::vector<rt::Button*> rows;
    for (ListEntryGame* r : Rows())
        if (r->containerButton) rows.push_back(r->containerButton.Get());
    rt::Button* first = rows.empty() ? nullptr : rows.front();
    rt::Button* last = rows.empty() ? nullptr : rows.back();
    const bool portrait = isPortraitMode;
    for (size_t k = 0; k < rows.size(); ++k) {
        rt::Selectable* up = k == 0 ? static_cast<rt::Selectable*>(btnClose.Get()) : rows[k - 1];
        rt::Selectable* down = k + 1 == rows.size() ? static_cast<rt::Selectable*>(btnPreviousPage.Get()) : rows[k + 1];
        Link(rows[k], up, down, nullptr, portrait ? nullptr : btnView.Get());
    }
    Link(btnClose.Get(), nullptr, first, nullptr, first);
    // View lies below the pager in portrait and beside the list in landscape, so it is reached by
    // Down in one case and by Right from Next or a row in the other.
    Link(btnPreviousPage.Get(), last, portrait ? btnView.Get() : nullptr, nullptr, btnNextPage.Get());
    Link(btnNextPage.Get(), last, portrait ? btnView.Get() : nullptr, btnPreviousPage.Get(), portrait ? nullptr : btnView.Get());
}

void MyGamesDialog::OnBtnPreviousPage_Clicked() {
    if (currentPage >= 2) ChangePage(-1, btnPreviousPage).Detach();
}
void MyGamesDialog::OnBtnNextPage_Clicked() {
    // totalPages comes from the last completed load and is 1 before that, so Next does nothing
    // until a load has reported more pages.
    if (currentPage < totalPages) ChangePage(1, btnNextPage).Detach();
}

// The page number and the generation change before the load starts, so it requests the new page
// and an older load is dropped. The old rows go at once and cannot be clicked during the wait.
rt::Task<> MyGamesDialog::ChangePage(int delta, rt::Handle<rt::Button> pressed) {
    rt::Handle<MyGamesDialog> self(this);
    currentPage += delta;
    ++generation_;
    ClearGamesList();
    co_await PopulateGamesList();
    // The load has put the focus on the first new row; this returns it to the pressed button, so
    // pressing again goes on paging.
    if (Game::arrowKeyPressed && self && pressed) rt::EventSystem::SetSelectedGameObject(pressed->GetSceneObject());
}

void MyGamesDialog::OnBtnView_Clicked() { ViewAsync().Detach(); }

// Fetches the full record of the marked game, then starts the analysis behind the curtain.
rt::Task<> MyGamesDialog::ViewAsync() {
    if (!currentlyMarkedGameUUID) co_return;
    rt::Handle<MyGamesDialog> self(this);
    // One request at a time: View waits while it runs.
    if (btnView) btnView->SetInteractable(false);
    // The id is copied into the call, so paging or closing during the wait can reset the mark
    // without disturbing the request.
    std::optional<OnlineGameFull> game = co_await GetOnlineGame()(*currentlyMarkedGameUUID);
    // Enabled again only while a game is still marked; after paging or closing the mark is gone
    // and View must stay off.
    if (MyGamesDialog* d = self.Get(); d && d->btnView && d->currentlyMarkedGameUUID) d->btnView->SetInteractable(true);
    if (!game || !self) co_return;
    ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu();
    if (!menu) co_return;
    // Shared ownership, because the curtain callback and the coroutine inside it may run after
    // this function has finished.
    auto full = std::make_shared<OnlineGameFull>(std::move(*game));
    Analytics::LogEvent("myGamesDialog", "BtnView_Clicked");
    menu->DropTheCurtain([full] {
        if (full->whiteUser) full->whiteUser->LoadRemotePhoto(false).Detach();
        if (full->blackUser) full->blackUser->LoadRemotePhoto(false).Detach();
        // The record is passed as a parameter and not captured: a coroutine's frame keeps its
        // parameters, whereas captures belong to the lambda object, which is destroyed at the end
        // of this statement.
        [](std::shared_ptr<OnlineGameFull> g) -> rt::Task<> {
            const bool started = co_await GameData::StartAnalyze(
                g->ourColor, g->whiteUser, g->blackUser, g->pgn, g->gameType == 'r', g->gameUUID,
                static_cast<float>(g->initialTimerSecondsWhite.value_or(0)),
                static_cast<float>(g->initialTimerSecondsBlack.value_or(0)), g->incrementTimerSeconds, g->moveTimes,
                g->state);
            // A game the analysis refused loads nothing.
            if (started) ChessUtils::LoadScenePlay(false);
        }(full).Detach();
    });
}
