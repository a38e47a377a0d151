/*
 * Builds and runs a paged list of saved games with a preview board and Load and Delete buttons.
 * Create lays out the widgets, Init wires the clicks, and Open shows the dialog; once it is
 * visible, OnShown works out the page size and starts the first load. PopulateSavedGamesList then
 * turns one answer into rows, and a click on a row marks its save for Load or Delete. Loads run as
 * coroutines that can outlast the page they were started for, so each change of page or state
 * raises generation_ and an answer with an older number is dropped. The result leaves through the
 * static selectedSavedGame, which has to be set before the closing starts.
 */
#include "dialogs/SavedGamesDialog.h"

#include "chess/Chess.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/SavedGame.h"
#include "dialogs/ListPager.h"
#include "dialogs/MyGamesDialog.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "play/Chessboard2D.h"
#include "runtime/Debug.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>

using Zandrovia::User;

using DialogWidgets::Localized;
using DialogWidgets::Place;

// Returns a reference to a function-local static, so assigning through it replaces the request for
// every dialog in the process until it is assigned again. The two accessors below work the same
// way.
SavedGamesDialog::PageRequest& SavedGamesDialog::GetSavedGames() {
    static PageRequest request = [](int page, int size) { return User::GetSavedGames(page, size); };
    return request;
}
SavedGamesDialog::OfflineRead& SavedGamesDialog::GetSavedGamesOffline() {
    static OfflineRead read = [] { return User::GetSavedGamesOffline(); };
    return read;
}
SavedGamesDialog::DeleteRequest& SavedGamesDialog::DeleteSavedGame() {
    static DeleteRequest request = [](std::shared_ptr<ISavedGame> save) { return User::DeleteSavedGame(std::move(save)); };
    return request;
}

// Both orientations fill the same handles, so the rest of the class never asks which layout it
// has. The tree is left inactive at the end and appears only through Open.
SavedGamesDialog* SavedGamesDialog::Create(rt::SceneObject* layer, bool landscape) {
    using namespace DialogWidgets;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Saved Games Dialog" : "Portrait Saved Games Dialog");
    auto* d = root->AddComponent<SavedGamesDialog>();
    d->modalDialogOverlay = CreateOverlay(root);
    // Portrait: nine rows of 120 above the preview and buttons; landscape: five beside them.
    const rt::Vector2 size = landscape ? rt::Vector2{1760, 1000} : rt::Vector2{1000, 1840};
    rt::SceneObject* bg = CreateRect(root, "Background", size);
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    bg->AddComponent<rt::CanvasGroup>();
    d->dialogBackground = bg;
    const float bar = Theme::TOP_BAR_HEIGHT;
    const float pad = Theme::DIALOG_PADDING / 2;
    const float icon = Theme::ICON_BUTTON_SIZE;
    const float gap = Theme::SPACING_S;
    rt::Label* title = CreateLabel(bg, "Title", Localized("dialogs.savedGames.title", "Saved games"), Theme::TEXT_HEADING,
                                   rt::TextAnchor::MIDDLE_LEFT);
    title->SetWrap(false);
    Place(title->GetSceneObject(), {0, 1}, {1, 1}, {Theme::DIALOG_PADDING, -bar}, {-icon - gap, 0});
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {icon, icon});
    // Half of the height left over in the bar goes above the button and half below, which keeps it
    // an icon-sized square centred in the bar.
    Place(close->GetSceneObject(), {1, 1}, {1, 1}, {-icon - gap, -bar + (bar - icon) / 2}, {-gap, -(bar - icon) / 2});
    d->btnClose = close;

    rt::SceneObject* listArea = CreateStretched(bg, "List Area");
    rt::SceneObject* sideArea = CreateStretched(bg, "Preview Area");
    const float pagerH = 120;
    if (landscape) {
        Place(listArea, {0, 0}, {0.58f, 1}, {pad, pad}, {-gap, -bar});
        Place(sideArea, {0.58f, 0}, {1, 1}, {gap, pad}, {-pad, -bar});
    } else {
        // Works back from the top: what remains under the bar, nine rows (9 * 120 = 1080), the
        // pager and two gaps goes to the preview. The list area is then 1080 + pagerH + gap high,
        // and taking off the pager and its gap leaves the viewport exactly 1080. A change of row
        // height or row count has to be made here too.
        const float bottom = size.y - bar - 1080 - pagerH - 2 * gap;
        Place(listArea, {0, 0}, {1, 1}, {pad, bottom + gap}, {-pad, -bar});
        Place(sideArea, {0, 0}, {1, 0}, {pad, pad}, {-pad, bottom});
    }
    rt::SceneObject* viewport = CreateStretched(listArea, "Scroll View");
    Place(viewport, {0, 0}, {1, 1}, {0, pagerH + gap}, {0, 0});
    d->scrollViewViewport = rt::RectOf(viewport);
    d->scrollViewContent = CreateStretched(viewport, "Content");
    ListPager pager = ListPager::Build(listArea, false);
    Place(pager.root.Get(), {0, 0}, {1, 0}, {0, 0}, {0, pagerH});
    d->btnPreviousPage = pager.btnPreviousPage;
    d->btnNextPage = pager.btnNextPage;
    d->txtPageNumber = pager.txtPageNumber;

    const float buttonH = Theme::BUTTON_HEIGHT;
    rt::SceneObject* board = CreateRect(sideArea, "Chessboard Container", {0, 0});
    rt::SceneObject* buttons = CreateStretched(sideArea, "Buttons");
    if (landscape) {
        Place(board, {0, 0}, {1, 1}, {0, buttonH + gap}, {0, 0});
        Place(buttons, {0, 0}, {1, 0}, {0, 0}, {0, buttonH});
        d->btnLoad = CreateButton(buttons, "Btn Load", Localized("dialogs.savedGames.btnLoad", "LOAD"), {0, 0}, true);
        Place(d->btnLoad->GetSceneObject(), {0.5f, 0}, {1, 1}, {gap / 2, 0}, {0, 0});
        d->btnDelete = CreateButton(buttons, "Btn Delete", Localized("dialogs.savedGames.btnDelete", "DELETE"), {0, 0});
        Place(d->btnDelete->GetSceneObject(), {0, 0}, {0.5f, 1}, {0, 0}, {-gap / 2, 0});
    } else {
        // The board a square at the left, the buttons stacked beside it.
        Place(board, {0, 0}, {0.45f, 1}, {0, 0}, {0, 0});
        Place(buttons, {0.45f, 0}, {1, 1}, {Theme::SPACING_M, 0}, {0, 0});
        d->btnLoad = CreateButton(buttons, "Btn Load", Localized("dialogs.savedGames.btnLoad", "LOAD"), {0, 0}, true);
        Place(d->btnLoad->GetSceneObject(), {0, 1}, {1, 1}, {0, -buttonH}, {0, 0});
        d->btnDelete = CreateButton(buttons, "Btn Delete", Localized("dialogs.savedGames.btnDelete", "DELETE"), {0, 0});
        // Delete has the same height as Load and starts one gap below it, both measured down from
        // the top of the button area.
        Place(d->btnDelete->GetSceneObject(), {0, 1}, {1, 1}, {0, -2 * buttonH - gap}, {0, -buttonH - gap});
    }
    d->chessboardContainer = board;
    root->SetActive(false);
    return d;
}

// Looks the dialog up at call time, so the copy matching the present orientation is used, and
// passes no shown callback on to the member Open.
void SavedGamesDialog::Open(OnSavedGamesDialogCloseStartedDelegate onSavedGamesDialogCloseStartedCallback) {
    SceneMainMenu* scene = SceneMainMenu::instance;
    SavedGamesDialog* d = scene ? scene->Current().savedGamesDialog.Get() : nullptr;
    if (!d) {
        rt::Debug::LogWarning("SavedGamesDialog: no main menu to open it in");
        return;
    }
    d->Open(nullptr, std::move(onSavedGamesDialogCloseStartedCallback));
}

void SavedGamesDialog::Init() {
    ModalDialog::Init();
    // The listeners hold a handle instead of this, so a click that arrives after the dialog is
    // destroyed finds nothing and does nothing.
    rt::Handle<SavedGamesDialog> self(this);
    auto bind = [&](rt::Button* b, void (SavedGamesDialog::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] {
            if (SavedGamesDialog* d = self.Get()) (d->*fn)();
        });
    };
    bind(btnLoad.Get(), &SavedGamesDialog::OnBtnLoad_Clicked);
    bind(btnDelete.Get(), &SavedGamesDialog::OnBtnDelete_Clicked);
    bind(btnPreviousPage.Get(), &SavedGamesDialog::OnBtnPreviousPage_Clicked);
    bind(btnNextPage.Get(), &SavedGamesDialog::OnBtnNextPage_Clicked);
    ClearChessboard();
    if (btnLoad) btnLoad->SetInteractable(false);
}

// Starts on page 1 with nothing marked, so Load and Delete stay disabled until a row is clicked.
// selectedSavedGame is deliberately not reset here: the first load looks for it among the rows to
// mark it again.
void SavedGamesDialog::Open(OnDialogShownDelegate onDialogShownCallback,
                            OnSavedGamesDialogCloseStartedDelegate onSavedGamesDialogCloseStartedCallback) {
    currentPage = 1;
    if (txtPageNumber) txtPageNumber->GetSceneObject()->SetActive(false);
    if (btnLoad) btnLoad->SetInteractable(false);
    if (btnDelete) btnDelete->SetInteractable(false);
    rt::Handle<SavedGamesDialog> self(this);
    Show(
        [self, onShown = std::move(onDialogShownCallback)]() -> rt::Task<> {
            if (SavedGamesDialog* d = self.Get()) d->OnShown(onShown);
            co_return;
        },
        [self, onClose = std::move(onSavedGamesDialogCloseStartedCallback)]() -> rt::Task<> {
            if (SavedGamesDialog* d = self.Get()) {
                // Raised first so that a load still waiting for its answer cannot fill the list
                // again after it has been emptied.
                ++d->generation_;
                d->ClearSavedGamesList();
                d->ClearChessboard();
            }
            // Stands outside the check on the dialog because the value is static: the opener gets
            // its answer even if the dialog object is already gone. It reads the save as it is
            // now, so Load and close must both set it before they start hiding.
            if (onClose) onClose(selectedSavedGame);
            co_return;
        },
        nullptr);
    Analytics::LogEvent("savedGamesDialog", "open");
}

// Runs once the dialog is shown, since the page size comes from the viewport's actual height. The
// height of an existing child serves as the row height; an empty list passes 0 and leaves the
// choice to ListPager::PageSize.
void SavedGamesDialog::OnShown(OnDialogShownDelegate onShown) {
    float h = 0;
    if (scrollViewContent) {
        auto children = scrollViewContent->Children();
        if (!children.empty()) h = rt::RectOf(children.front())->rect().height;
    }
    pageSize = ListPager::PageSize(scrollViewViewport ? scrollViewViewport->rect().height : 0, h);
    ClearChessboard();
    // The board is built anew for each opening, as closing destroys it together with the
    // container's other children.
    if (chessboardContainer) chessboard = MyGamesDialog::CreatePreviewBoard(chessboardContainer.Get());
    if (onShown) onShown().Detach();
    // The number must go up and the flag must be set before the call below, because the load
    // copies generation_ when it starts and takes the flag when its answer arrives.
    ++generation_;
    markLoadedSave_ = true;
    PopulateSavedGamesList().Detach();
}

// Empties the list and drops the mark with it, keeping the rule that Load and Delete are enabled
// only while a save is marked. A save already copied to selectedSavedGame or held by a running
// delete lives on through its own shared pointer.
void SavedGamesDialog::ClearSavedGamesList() {
    if (btnLoad) btnLoad->SetInteractable(false);
    if (btnDelete) btnDelete->SetInteractable(false);
    // Load and Delete act on a row of the shown page only.
    currentlyMarkedSavedGame.reset();
    rows_.clear();
    if (scrollViewContent)
        for (rt::SceneObject* child : scrollViewContent->Children()) rt::SceneObject::Destroy(child);
}

void SavedGamesDialog::ClearChessboard() {
    if (chessboardContainer)
        for (rt::SceneObject* child : chessboardContainer->Children()) rt::SceneObject::Destroy(child);
    // Rows look the board up through this handle at the moment they preview, so it must not go on
    // naming a destroyed board.
    chessboard = nullptr;
}

std::vector<ListEntryGame*> SavedGamesDialog::Rows() const {
    std::vector<ListEntryGame*> out;
    for (const auto& e : rows_)
        if (ListEntryGame* r = e.Get()) out.push_back(r);
    return out;
}

std::string SavedGamesDialog::ComputerOpponentText(int aiLevel) {
    const auto& ratings = Chess::Chess::LEVEL_TO_RATING_MAPPING;
    // A level from outside the range (an old or hand-edited save) never reads past the table.
    const int level = std::clamp(aiLevel, 1, static_cast<int>(ratings.size()));
    return Localized("general.user.aiLevel", "AI level {0} <b>({1})</b>", {level, ratings[level - 1]});
}

// Loads currentPage and rebuilds the rows from the answer. Callers raise generation_ before
// calling, which makes any earlier load still under way stale. Paging is disabled from here until
// the rows are in place.
rt::Task<> SavedGamesDialog::PopulateSavedGamesList() {
    if (btnPreviousPage) btnPreviousPage->SetInteractable(false);
    if (btnNextPage) btnNextPage->SetInteractable(false);
    std::vector<SavedGameOffline> offline = GetSavedGamesOffline()();
    rt::Handle<SavedGamesDialog> self(this);
    // Copied before the wait, to be compared with the member afterwards. From the wait on, the
    // dialog is reached through d only, because this may have been destroyed in the meantime.
    const int generation = generation_;
    auto [server, total] = co_await GetSavedGames()(currentPage, pageSize);
    SavedGamesDialog* d = self.Get();
    // Closed, reopened or another page asked for meanwhile: this answer is stale.
    if (!d || !d->isShown || d->generation_ != generation) co_return;
    // A missing list means the request failed. An empty list is a valid answer and goes on, so a
    // user without server saves still sees those on the device.
    if (!server) {
        MessageDialog::ShowMessage(Localized("general.errors.network", "Network error. Please check your connection."));
        co_return;
    }
    // Both kinds of save go into one list of shared pointers, so a row, the mark and
    // selectedSavedGame can hold the same object and it outlives the row.
    std::vector<std::shared_ptr<ISavedGame>> saves;
    for (SavedGame& s : *server) saves.push_back(std::make_shared<SavedGame>(std::move(s)));
    // With a pageSize of 9, a page of 4 server saves is followed by all the device saves, and a
    // page of 9 by none.
    if (static_cast<int>(saves.size()) < d->pageSize)
        for (SavedGameOffline& s : offline) saves.push_back(std::make_shared<SavedGameOffline>(std::move(s)));
    d->ClearSavedGamesList();
    d->totalPages = ListPager::TotalPages(total, d->pageSize);
    // Taken and cleared in one step, so paging or deleting later in the same opening leaves the
    // mark to the user.
    const bool markLoaded = d->markLoadedSave_;
    d->markLoadedSave_ = false;
    ListEntryGame* loadedRow = nullptr;
    for (size_t i = 0; i < saves.size(); ++i) {
        const std::shared_ptr<ISavedGame>& save = saves[i];
        rt::SceneObject* o = rt::SceneObject::Instantiate(d->template_listEntrySavedGame, d->scrollViewContent.Get());
        ListEntryGame* row = o ? o->GetComponent<ListEntryGame>() : nullptr;
        if (!row) continue;
        auto* rect = rt::RectOf(o);
        const float h = rect->sizeDelta().y;
        // Rows are placed by hand, stretched across the content and hung from its top edge: with h
        // at 120, row 0 sits at 0 and row 3 at -360.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -static_cast<float>(i) * h});
        row->savedGame = save;
        if (row->txtDate) row->txtDate->SetText(ListEntryGame::FormatDate(save->GetDateCreated()));
        std::string opponent;
        bool flag = false;
        const std::shared_ptr<Zandrovia::UserPublic> user = save->GetOpponentUser();
        switch (save->GetGameTypeId()) {
            case GAME_TYPES_SERVER::PVE: opponent = ComputerOpponentText(save->GetAILevel()); break;
            case GAME_TYPES_SERVER::PUZZLE: opponent = Localized("savedGames.puzzle", "Puzzle"); break;
            case GAME_TYPES_SERVER::PVP_FRIEND_SINGLE_SCREEN:
                opponent = Localized("savedGames.pvpFriendSingleScreen", "Friend, single screen");
                break;
            default:
                if (user) {
                    opponent = ListEntryGame::OpponentText(user.get());
                    flag = true;
                } else {
                    rt::Debug::LogError("fix!");
                }
        }
        if (row->opponentCountryFlag) {
            row->opponentCountryFlag->GetSceneObject()->SetActive(flag);
            // flag is true only when user is set, so the country code is never read from a null
            // user.
            if (flag) row->opponentCountryFlag->sprite = Game::GetFlagForCountryCode(user->GetCountryCode());
        }
        if (row->txtOpponentName) row->txtOpponentName->SetText(opponent);
        if (row->txtLabel) row->txtLabel->SetText(save->GetLabel().value_or(""));
        rt::Handle<SavedGamesDialog> owner = self;
        // The row comes in as an argument and the dialog through a handle, so the callback keeps
        // neither alive. The board is looked up at call time.
        row->onFocused = [owner](ListEntryGame* entry) {
            SavedGamesDialog* dlg = owner.Get();
            if (!dlg || !entry || !entry->savedGame) return;
            MyGamesDialog::Preview(dlg->chessboard.Get(), entry->savedGame->GetLastFEN(), entry->savedGame->GetOurColor());
        };
        rt::Handle<ListEntryGame> rowHandle(row);
        if (row->containerButton)
            row->containerButton->onClick.AddListener([owner, rowHandle] {
                if (SavedGamesDialog* dlg = owner.Get())
                    if (ListEntryGame* entry = rowHandle.Get()) dlg->OnRowClicked(entry);
            });
        // With arrow keys in use the first row takes the focus, unless a save was loaded earlier;
        // in that case OnRowClicked below moves the focus to Load if that save is on this page.
        if (i == 0 && Game::arrowKeyPressed && !selectedSavedGame && row->containerButton)
            rt::EventSystem::SetSelectedGameObject(row->containerButton->GetSceneObject());
        // The id must be present as well as equal: two saves without one would compare as equal
        // and the wrong row would be marked.
        if (markLoaded && !loadedRow && selectedSavedGame && selectedSavedGame->GetGameUUID() &&
            selectedSavedGame->GetGameUUID() == save->GetGameUUID())
            loadedRow = row;
        d->rows_.push_back(row);
    }
    // The save loaded earlier is marked and previewed again.
    if (loadedRow) d->OnRowClicked(loadedRow);
    ListPager::ShowPageText(d->txtPageNumber.Get(), d->currentPage, d->totalPages);
    if (d->btnPreviousPage) d->btnPreviousPage->SetInteractable(d->currentPage > 1);
    if (d->btnNextPage) d->btnNextPage->SetInteractable(d->currentPage < d->totalPages);
}

// Serves both real clicks and the re-marking after a load. The save is marked before the buttons
// are enabled, so they never act on nothing, and onFocused is called directly to bring the preview
// in line with the mark.
void SavedGamesDialog::OnRowClicked(ListEntryGame* row) {
    if (!row || !row->savedGame) return;
    currentlyMarkedSavedGame = row->savedGame;
    if (btnLoad) btnLoad->SetInteractable(true);
    if (btnDelete) btnDelete->SetInteractable(true);
    UIInteractionsMainMenu::MarkSelectedListItem(row->containerButton.Get());
    if (row->onFocused) row->onFocused(row);
    if (Game::arrowKeyPressed && btnLoad) rt::EventSystem::SetSelectedGameObject(btnLoad->GetSceneObject());
}

void SavedGamesDialog::OnBtnLoad_Clicked() {
    if (!currentlyMarkedSavedGame) return;
    // Has to come before Hide: closing clears the mark, and the close callback hands over
    // selectedSavedGame.
    selectedSavedGame = currentlyMarkedSavedGame;
    Hide().Detach();
    Analytics::LogEvent("savedGamesDialog", "btnLoad_Clicked");
}

void SavedGamesDialog::OnBtnDelete_Clicked() {
    // The confirmation keeps its own copy, so YES deletes the save the question was asked about
    // even if another row is marked by then. Answers and callbacks pair up by position, and NO has
    // none.
    std::shared_ptr<ISavedGame> save = currentlyMarkedSavedGame;
    if (!save) return;
    rt::Handle<SavedGamesDialog> self(this);
    MessageDialog::ShowMessage(Localized("dialogs.savedGames.message.confirmDelete", "Are you sure you want to delete this save?"),
                               {Localized("general.answers.no", "NO"), Localized("general.answers.yes", "YES")},
                               {nullptr, [self, save] {
                                    if (SavedGamesDialog* d = self.Get()) d->DeleteAsync(save).Detach();
                                }});
}

// Takes the save by value, which keeps it alive across the wait. A failure is reported even if the
// dialog has been closed since, while the list is reloaded only if it is still open.
rt::Task<> SavedGamesDialog::DeleteAsync(std::shared_ptr<ISavedGame> save) {
    Analytics::LogEvent("savedGamesDialog", "btnDelete_Clicked");
    rt::Handle<SavedGamesDialog> self(this);
    const bool deleted = co_await DeleteSavedGame()(save);
    SavedGamesDialog* d = self.Get();
    if (!deleted) {
        MessageDialog::ShowMessage(Localized("general.errors.unknown", "Something went wrong. Please try again."));
        co_return;
    }
    if (!d || !d->isShown) co_return;
    if (d->chessboard) d->chessboard->RepositionPieces("");
    ++d->generation_;
    d->ClearSavedGamesList();
    co_await d->PopulateSavedGamesList();
}

void SavedGamesDialog::OnBtnPreviousPage_Clicked() {
    if (currentPage >= 2) ChangePage(-1, btnPreviousPage).Detach();
}
void SavedGamesDialog::OnBtnNextPage_Clicked() {
    if (currentPage < totalPages) ChangePage(1, btnNextPage).Detach();
}

// Moves the page, outdates earlier loads and empties the list at once, so no row of the old page
// can be loaded or deleted while the new one is on its way.
rt::Task<> SavedGamesDialog::ChangePage(int delta, rt::Handle<rt::Button> pressed) {
    rt::Handle<SavedGamesDialog> self(this);
    currentPage += delta;
    ++generation_;
    ClearSavedGamesList();
    co_await PopulateSavedGamesList();
    // The new page may have put the focus on its first row; this returns it to the pressed button
    // so the user can keep paging. Members are not touched here, as the dialog may be gone after
    // the wait.
    if (Game::arrowKeyPressed && self && pressed) rt::EventSystem::SetSelectedGameObject(pressed->GetSceneObject());
}

rt::Task<> SavedGamesDialog::OnBtnClose_Clicked() {
    // Cleared before the base class starts closing, so the close callback reports that no save was
    // chosen.
    selectedSavedGame = nullptr;
    co_await ModalDialog::OnBtnClose_Clicked();
}
