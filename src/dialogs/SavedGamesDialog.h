// The saved games, page by page: the user's saves on the server, then on a page that is not full
// the legacy saves kept in files on the device, with a small board previewing the focused save.
// The set-up screens open it when the user picks the saved-game type; Load hands the marked save
// to their close callback and keeps it in selectedSavedGame, which they read again at Play.
#pragma once

#include "dialogs/ListEntryGame.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rt {
class Button;
class Label;
class RectTransform;
}  // namespace rt
class Chessboard2D;
class ISavedGame;
class SavedGame;
class SavedGameOffline;

class SavedGamesDialog : public ModalDialog {
public:
    // Called as the dialog starts to close: the save loaded, or none when closed without one.
    using OnSavedGamesDialogCloseStartedDelegate = std::function<void(std::shared_ptr<ISavedGame>)>;
    using OnDialogResponse = OnSavedGamesDialogCloseStartedDelegate;
    using OnDialogShownDelegate = std::function<rt::Task<>()>;

    // The save the user loaded last; what Play continues. None after a close by the close button,
    // the overlay or the back key.
    static inline std::shared_ptr<ISavedGame> selectedSavedGame;
    // The save of the last clicked row.
    static inline std::shared_ptr<ISavedGame> currentlyMarkedSavedGame;

    rt::Handle<rt::Button> btnLoad;
    rt::Handle<rt::Button> btnDelete;
    rt::Handle<rt::SceneObject> scrollViewContent;
    rt::Handle<rt::RectTransform> scrollViewViewport;
    rt::Handle<rt::Label> txtPageNumber;
    rt::Handle<rt::Button> btnPreviousPage;
    rt::Handle<rt::Button> btnNextPage;
    rt::Handle<rt::SceneObject> chessboardContainer;
    rt::Handle<Chessboard2D> chessboard;
    int currentPage = 1;
    int pageSize = 9;
    int totalPages = 1;
    rt::SceneObject::Template template_listEntrySavedGame = &ListEntryGame::BuildSavedGame;

    // What the dialog reads and deletes; tests hand in scripted ones.
    using PageRequest =
        std::function<rt::Task<std::pair<std::optional<std::vector<SavedGame>>, int32_t>>(int page, int pageSize)>;
    using OfflineRead = std::function<std::vector<SavedGameOffline>()>;
    using DeleteRequest = std::function<rt::Task<bool>(std::shared_ptr<ISavedGame>)>;
    static PageRequest& GetSavedGames();
    static OfflineRead& GetSavedGamesOffline();
    static DeleteRequest& DeleteSavedGame();

    static SavedGamesDialog* Create(rt::SceneObject* layer, bool landscape);

    // Opens the main menu's copy of the current orientation; the set-up screens call it. Without
    // a main menu nothing opens and the response never comes.
    static void Open(OnSavedGamesDialogCloseStartedDelegate onSavedGamesDialogCloseStartedCallback);

    void Init() override;
    void Open(OnDialogShownDelegate onDialogShownCallback,
              OnSavedGamesDialogCloseStartedDelegate onSavedGamesDialogCloseStartedCallback);
    rt::Task<> PopulateSavedGamesList();
    void ClearSavedGamesList();
    void ClearChessboard();
    void OnBtnLoad_Clicked();
    void OnBtnDelete_Clicked();
    void OnBtnPreviousPage_Clicked();
    void OnBtnNextPage_Clicked();
    rt::Task<> OnBtnClose_Clicked() override;
    // The rows of the page, in order; destroyed rows are left out.
    std::vector<ListEntryGame*> Rows() const;

    // The opponent text of a computer game: the level, kept within 1 to 20, and its rating.
    static std::string ComputerOpponentText(int aiLevel);

private:
    void OnShown(OnDialogShownDelegate onShown);
    void OnRowClicked(ListEntryGame* row);
    rt::Task<> DeleteAsync(std::shared_ptr<ISavedGame> save);
    rt::Task<> ChangePage(int delta, rt::Handle<rt::Button> pressed);

    std::vector<rt::Handle<ListEntryGame>> rows_;
    int generation_ = 0;
    // Only the load an opening starts marks the save loaded earlier again.
    bool markLoadedSave_ = false;
};
