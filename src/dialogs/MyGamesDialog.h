// The user's past online games, page by page, with a small board previewing the focused game;
// View opens the marked game for analysis. Each load carries a generation, so an answer to an
// older opening or page is dropped.
#pragma once

#include "dialogs/ListEntryGame.h"
#include "runtime/Task.h"
#include "runtime/ui/Geometry.h"
#include "ui/FullScreenDialog.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class Button;
class Label;
class RectTransform;
}  // namespace rt
class Chessboard2D;

class MyGamesDialog : public FullScreenDialog {
public:
    rt::Handle<rt::SceneObject> scrollViewContent;
    rt::Handle<rt::RectTransform> scrollViewViewport;
    rt::Handle<rt::Button> btnView;
    rt::Handle<rt::Label> txtPageNumber;
    rt::Handle<rt::Button> btnPreviousPage;
    rt::Handle<rt::Button> btnNextPage;
    rt::Handle<rt::SceneObject> chessboardContainer;
    rt::Handle<Chessboard2D> chessboard;
    std::optional<std::string> currentlyMarkedGameUUID;
    std::vector<rt::Handle<ListEntryGame>> listEntries;
    int currentPage = 1;
    int pageSize = 9;
    float correctedListEntryHeight = 120;
    int totalPages = 1;
    rt::SceneObject::Template template_listEntryOnlineGame = &ListEntryGame::BuildOnlineGame;

    using PageRequest =
        std::function<rt::Task<std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>>(int page, int pageSize)>;
    using GameRequest = std::function<rt::Task<std::optional<OnlineGameFull>>(std::string gameUUID)>;
    // The server calls; tests hand in scripted ones.
    static PageRequest& GetOnlineGames();
    static GameRequest& GetOnlineGame();

    static MyGamesDialog* Create(rt::SceneObject* layer, bool landscape);

    void Init() override;
    void Open();
    rt::Task<> PopulateGamesList();
    void SetNavigation();
    void ClearGamesList();
    void ClearChessboard();
    void OnBtnView_Clicked();
    void OnBtnPreviousPage_Clicked();
    void OnBtnNextPage_Clicked();
    // The rows of the page, in order; destroyed rows are left out.
    std::vector<ListEntryGame*> Rows() const;

    // The preview of a game list: the last FEN (an empty board when the rules refuse it), white at
    // the top when the user played black.
    static void Preview(Chessboard2D* board, const std::optional<std::string>& fen, std::optional<PieceColors> ourColor);
    // Creates the preview board under the container.
    static Chessboard2D* CreatePreviewBoard(rt::SceneObject* container);

private:
    rt::Task<> ViewAsync();
    rt::Task<> ChangePage(int delta, rt::Handle<rt::Button> pressed);
    void OnShown();

    int generation_ = 0;
};
