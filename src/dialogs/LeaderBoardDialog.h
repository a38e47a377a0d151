// The ranking of players by their random-opponent rating, worldwide or for the user's country,
// page by page. Every load carries a generation, so an answer to an older opening, tab or page
// is dropped instead of adding rows to the newer one.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/SceneObject.h"
#include "runtime/Task.h"
#include "runtime/ui/Selectable.h"
#include "ui/FullScreenDialog.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Image;
class Label;
class RawImage;
class RectTransform;
class SceneObject;
}  // namespace rt

class ListEntryLeaderboardUser : public rt::Behaviour {
public:
    rt::Handle<rt::Button> parentButton;
    rt::Handle<rt::SceneObject> horizontalLayoutGroup;
    rt::Handle<rt::Label> txtRank;
    rt::Handle<rt::Label> txtUsername;
    rt::Handle<rt::Label> txtRating;
    rt::Handle<rt::Image> countryFlag;
    rt::Handle<rt::RawImage> avatar;
    rt::Handle<rt::SceneObject> separator;

    // The row template: one line whatever the texts (clipped, never wrapping).
    static rt::SceneObject* Build(rt::SceneObject* parent);
};

class LeaderBoardDialog : public FullScreenDialog {
public:
    static constexpr int NO_PAGE = -10;
    static constexpr float DEFAULT_ROW_HEIGHT = 120;

    rt::Handle<rt::SceneObject> scrollView;
    rt::Handle<rt::RectTransform> scrollViewViewport;
    rt::Handle<rt::SceneObject> scrollViewContent;
    rt::Handle<rt::SceneObject> tabs;
    rt::Handle<rt::Button> btnWorldwideTab;
    rt::Handle<rt::Button> btnCountryTab;
    rt::Handle<rt::Image> btnCountryTabImage;
    rt::Handle<rt::Label> txtPageNumber;
    rt::Handle<rt::Button> btnFirstPage;
    rt::Handle<rt::Button> btnPreviousPage;
    rt::Handle<rt::Button> btnNextPage;
    rt::Handle<rt::Button> btnLastPage;
    rt::SceneObject::Template template_listEntryLeaderBoardUser = &ListEntryLeaderboardUser::Build;
    rt::ColorBlock selectedTabColors;
    rt::ColorBlock unSelectedTabColors;
    int currentPage = 1;
    int totalPages = 1;
    int pageSize = 1;
    float correctedListEntryHeight = DEFAULT_ROW_HEIGHT;
    std::optional<std::string> leaderboardCountryCode;

    // The page request; tests hand in a scripted one.
    using PageRequest =
        std::function<rt::Task<std::optional<nlohmann::json>>(std::optional<std::string>, int pageSize, int page)>;
    static PageRequest& GetLeaderBoard();

    // The dialog of one orientation under the layer, with its children wired (Init not run).
    static LeaderBoardDialog* Create(rt::SceneObject* layer, bool landscape);

    void Init() override;
    void Open();
    void SelectTab(std::optional<std::string> countryCode);
    rt::Task<> ShowLeaderBoardPage(int page);
    rt::Task<bool> PopulateLeaderBoard();
    void ClearList();
    // The rows of the shown page, in order; destroyed rows are left out.
    std::vector<ListEntryLeaderboardUser*> Rows() const;
    // Page size and row height from a viewport height and the first row's (0 when none).
    static int ComputePageSize(float viewportHeight, float rowHeight);

private:
    rt::Task<> SelectTabAsync(std::optional<std::string> countryCode);
    rt::Task<> LoadPage(int page);
    void OnShown();
    static rt::Task<> LoadAvatar(rt::Handle<ListEntryLeaderboardUser> row, rt::Handle<LeaderBoardDialog> dialog,
                                 std::string url);

    std::vector<rt::Handle<ListEntryLeaderboardUser>> rows_;
    int generation_ = 0;
};
