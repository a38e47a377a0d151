/*
 * Shows a paged player ranking, for the whole world or one country, and builds the row template it
 * is filled from. Opening measures the viewport to fix the page size and row height, then selects
 * the worldwide tab. Tab and page changes both go through LoadPage, which records the page, raises
 * the generation, empties the list and requests the data. A reply is used only if the dialog is
 * still shown and the generation is unchanged since the request. Avatars load separately after
 * their row exists and are applied later through handles.
 */
#include "dialogs/LeaderBoardDialog.h"

#include "dialogs/ListEntryGame.h"
#include "dialogs/ListPager.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "net/APIv3.h"
#include "net/ChessUtils_Transport.h"
#include "net/User.h"
#include "platform/Analytics.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "ui/DialogWidgets.h"
#include "ui/MessageDialog.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

using Zandrovia::User;

using DialogWidgets::Localized;
using DialogWidgets::Place;

namespace {

rt::Label* OneLine(rt::SceneObject* parent, const char* name, float x0, float x1, rt::TextAnchor anchor) {
    return ListEntryGame::ClippedLine(parent, name, x0, x1, anchor, Theme::TEXT_BODY, false);
}

// Strings are returned without the quotes that dump would add, null becomes an empty text, and a
// number such as 1500 becomes "1500".
std::string JsonText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

// The signed-in user's country; none when the account has none.
std::optional<std::string> UserCountry() {
    const std::string& code = User::GetCurrentUser()->GetCountryCode();
    if (code.empty()) return std::nullopt;
    return code;
}

}  // namespace

rt::SceneObject* ListEntryLeaderboardUser::Build(rt::SceneObject* parent) {
    rt::SceneObject* o = rt::SceneObject::Create("List Entry Leaderboard User", parent);
    auto* r = rt::RectOf(o);
    r->SetAnchors({0, 1}, {1, 1});
    // The pivot at the top edge lets a row be placed by the distance of its top from the top of
    // the list.
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, LeaderBoardDialog::DEFAULT_ROW_HEIGHT});
    auto* row = o->AddComponent<ListEntryLeaderboardUser>();
    row->parentButton = DialogWidgets::AddRowButton(o);
    // The texts and images sit side by side at fixed fractions of the row width, so a long name is
    // cut at 0.8 and cannot push the rating aside.
    rt::SceneObject* line = DialogWidgets::CreateStretched(o, "Horizontal Layout");
    row->horizontalLayoutGroup = line;
    row->txtRank = OneLine(line, "Txt Rank", 0, 0.14f, rt::TextAnchor::MIDDLE_RIGHT);
    rt::SceneObject* flag = DialogWidgets::CreateRect(line, "Country Flag", {0, 0});
    Place(flag, {0.15f, 0.2f}, {0.22f, 0.8f}, {0, 0}, {0, 0});
    row->countryFlag = flag->AddComponent<rt::Image>();
    row->countryFlag->preserveAspect = true;
    rt::SceneObject* avatar = DialogWidgets::CreateRect(line, "Avatar", {0, 0});
    Place(avatar, {0.23f, 0.1f}, {0.30f, 0.9f}, {0, 0}, {0, 0});
    row->avatar = avatar->AddComponent<rt::RawImage>();
    // The disabled colour fills the avatar's place until LoadAvatar sets a texture and removes the
    // tint. Rows without a photo keep it.
    row->avatar->color = Theme::TEXT_DISABLED;
    row->txtUsername = OneLine(line, "Txt Username", 0.31f, 0.8f, rt::TextAnchor::MIDDLE_LEFT);
    row->txtRating = OneLine(line, "Txt Rating", 0.8f, 1, rt::TextAnchor::MIDDLE_RIGHT);
    row->separator = DialogWidgets::CreateSeparator(o);
    return o;
}

LeaderBoardDialog::PageRequest& LeaderBoardDialog::GetLeaderBoard() {
    // The function object is created on the first call and shared by all dialogs. Assigning to the
    // returned reference replaces the request for later loads.
    static PageRequest request = [](std::optional<std::string> country, int size, int page) {
        return APIv3::GetLeaderBoard(std::move(country), size, page);
    };
    return request;
}

int LeaderBoardDialog::ComputePageSize(float viewportHeight, float rowHeight) {
    // A row height of zero or less means that no row has been measured, and the default height is
    // used instead.
    return ListPager::PageSize(viewportHeight, rowHeight > 0 ? rowHeight : DEFAULT_ROW_HEIGHT);
}

LeaderBoardDialog* LeaderBoardDialog::Create(rt::SceneObject* layer, bool landscape) {
    using namespace DialogWidgets;
    rt::SceneObject* root = CreateStretched(layer, "Leader Board Dialog");
    auto* d = root->AddComponent<LeaderBoardDialog>();
    rt::SceneObject* bg = CreateStretched(root, "Background");
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE;
    d->dialogBackground = bg;
    const float bar = Theme::TOP_BAR_HEIGHT;
    const float pad = landscape ? Theme::SPACING_XL * 2 : Theme::DIALOG_PADDING;
    rt::Label* title = CreateLabel(bg, "Title", Localized("dialogs.leaderboard.title", "Leaderboard"),
                                   Theme::TEXT_HEADING, rt::TextAnchor::MIDDLE_LEFT);
    title->SetWrap(false);
    Place(title->GetSceneObject(), {0, 1}, {1, 1}, {pad, -bar}, {-pad - Theme::ICON_BUTTON_SIZE, 0});
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    // The offsets centre the button vertically in the top bar: with a bar of 100 and a button of
    // 60 they run from -80 to -20, leaving 20 above and below.
    Place(close->GetSceneObject(), {1, 1}, {1, 1}, {-Theme::ICON_BUTTON_SIZE - Theme::SPACING_S, -bar + (bar - Theme::ICON_BUTTON_SIZE) / 2},
          {-Theme::SPACING_S, -(bar - Theme::ICON_BUTTON_SIZE) / 2});
    d->btnClose = close;

    const float tabsTop = bar, tabsBottom = bar + Theme::BUTTON_HEIGHT;
    rt::SceneObject* tabs = CreateStretched(bg, "Tabs");
    Place(tabs, {0, 1}, {1, 1}, {pad, -tabsBottom}, {-pad, -tabsTop});
    d->tabs = tabs;
    d->btnWorldwideTab = CreateButton(tabs, "Btn Worldwide Tab", Localized("dialogs.leaderboard.worldwide", "WORLDWIDE"), {0, 0});
    // Each tab stops one small spacing short of the middle, so the gap between the two is twice
    // that spacing.
    Place(d->btnWorldwideTab->GetSceneObject(), {0, 0}, {0.5f, 1}, {0, 0}, {-Theme::SPACING_XS, 0});
    d->btnCountryTab = CreateButton(tabs, "Btn Country Tab", Localized("dialogs.leaderboard.country", "COUNTRY"), {0, 0});
    Place(d->btnCountryTab->GetSceneObject(), {0.5f, 0}, {1, 1}, {Theme::SPACING_XS, 0}, {0, 0});
    rt::SceneObject* flag = CreateRect(d->btnCountryTab->GetSceneObject(), "Flag", {0, 0});
    Place(flag, {0, 0.2f}, {0.2f, 0.8f}, {Theme::SPACING_S, 0}, {0, 0});
    d->btnCountryTabImage = flag->AddComponent<rt::Image>();
    d->btnCountryTabImage->preserveAspect = true;

    const float pagerH = Theme::BUTTON_HEIGHT;
    rt::SceneObject* viewport = CreateStretched(bg, "Scroll View");
    // The bottom offset covers the pager's height plus the spacing below it and the spacing
    // between it and the list. It has to change together with the pager's placement further down.
    Place(viewport, {0, 0}, {1, 1}, {pad, pagerH + 2 * Theme::SPACING_S}, {-pad, -tabsBottom - Theme::SPACING_S});
    d->scrollView = viewport;
    d->scrollViewViewport = rt::RectOf(viewport);
    d->scrollViewContent = CreateStretched(viewport, "Content");

    ListPager pager = ListPager::Build(bg, true);
    Place(pager.root.Get(), {0, 0}, {1, 0}, {pad, Theme::SPACING_S}, {-pad, Theme::SPACING_S + pagerH});
    d->btnFirstPage = pager.btnFirstPage;
    d->btnPreviousPage = pager.btnPreviousPage;
    d->btnNextPage = pager.btnNextPage;
    d->btnLastPage = pager.btnLastPage;
    d->txtPageNumber = pager.txtPageNumber;
    // The dialog stays inactive after it is built.
    root->SetActive(false);
    return d;
}

void LeaderBoardDialog::Init() {
    FullScreenDialog::Init();
    if (btnWorldwideTab) {
        // The colours must be copied before the first tab selection, because SelectTabAsync
        // overwrites them on the buttons. The selected look is the normal one with the pressed
        // colour as its resting colour.
        selectedTabColors = btnWorldwideTab->colors;
        selectedTabColors.normalColor = selectedTabColors.pressedColor;
    }
    if (btnCountryTab) unSelectedTabColors = btnCountryTab->colors;
    rt::Handle<LeaderBoardDialog> self(this);
    auto bind = [&](rt::Button* b, std::function<void(LeaderBoardDialog*)> fn) {
        if (!b) return;
        // The listener holds a handle, so a click that arrives after the dialog is destroyed does
        // nothing.
        b->onClick.AddListener([self, fn] {
            if (LeaderBoardDialog* d = self.Get()) fn(d);
        });
    };
    bind(btnWorldwideTab.Get(), [](LeaderBoardDialog* d) {
        d->SelectTab(std::nullopt);
        Analytics::LogEvent("leaderboard", "btnWorldwideTab-clicked");
    });
    bind(btnCountryTab.Get(), [](LeaderBoardDialog* d) {
        // Without a country this passes none, which would load the worldwide list; Open hides the
        // tab in that case.
        d->SelectTab(UserCountry());
        Analytics::LogEvent("leaderboard", "btnCountryTab-clicked");
    });
    bind(btnFirstPage.Get(), [](LeaderBoardDialog* d) { d->ShowLeaderBoardPage(1).Detach(); });
    // The page buttons pass their target unchecked, since ShowLeaderBoardPage refuses pages out of
    // range. On page 1 this asks for page 0 and nothing happens.
    bind(btnPreviousPage.Get(), [](LeaderBoardDialog* d) { d->ShowLeaderBoardPage(d->currentPage - 1).Detach(); });
    bind(btnNextPage.Get(), [](LeaderBoardDialog* d) { d->ShowLeaderBoardPage(d->currentPage + 1).Detach(); });
    bind(btnLastPage.Get(), [](LeaderBoardDialog* d) { d->ShowLeaderBoardPage(d->totalPages).Detach(); });
    ClearList();
}

void LeaderBoardDialog::Open() {
    const auto country = UserCountry();
    if (btnCountryTab) btnCountryTab->GetSceneObject()->SetActive(country.has_value());
    if (country && btnCountryTabImage) btnCountryTabImage->sprite = Game::GetFlagForCountryCode(*country);
    rt::Handle<LeaderBoardDialog> self(this);
    Show(
        [self]() -> rt::Task<> {
            if (LeaderBoardDialog* d = self.Get()) d->OnShown();
            co_return;
        },
        [self]() -> rt::Task<> {
            if (LeaderBoardDialog* d = self.Get()) {
                // Raising the generation makes replies still under way stale, even if the dialog
                // is open again when they arrive.
                ++d->generation_;
                d->ClearList();
            }
            co_return;
        },
        nullptr);
    Analytics::LogEvent("leaderboard", "open");
}

void LeaderBoardDialog::OnShown() {
    float h = 0;
    // Closing empties the list, so there is normally no row to measure here. The height then stays
    // 0 and the default applies.
    if (!rows_.empty() && rows_.front()) h = rt::RectOf(rows_.front()->GetSceneObject())->rect().height;
    const float v = scrollViewViewport ? scrollViewViewport->rect().height : 0;
    pageSize = ComputePageSize(v, h);
    // Rows are stretched or shrunk to fill the viewport exactly: a height of 1000 with 8 rows
    // gives 125 each. This relies on a page size that is not zero.
    correctedListEntryHeight = v > 0 ? v / pageSize : (h > 0 ? h : DEFAULT_ROW_HEIGHT);
    SelectTab(std::nullopt);
}

void LeaderBoardDialog::SelectTab(std::optional<std::string> countryCode) { SelectTabAsync(std::move(countryCode)).Detach(); }

rt::Task<> LeaderBoardDialog::SelectTabAsync(std::optional<std::string> countryCode) {
    rt::Handle<LeaderBoardDialog> self(this);
    // The country must be stored before loading, because PopulateLeaderBoard reads it for the
    // request.
    leaderboardCountryCode = countryCode;
    // A tab always asks for its first page, even while another tab's first page is pending.
    co_await LoadPage(NO_PAGE);
    LeaderBoardDialog* d = self.Get();
    // If worldwide is tapped and then country, the worldwide call finds another country code
    // stored when it resumes and leaves the tab colours to the later call.
    if (!d || d->leaderboardCountryCode != countryCode) co_return;
    const bool worldwide = !countryCode.has_value();
    if (d->btnWorldwideTab) d->btnWorldwideTab->colors = worldwide ? d->selectedTabColors : d->unSelectedTabColors;
    if (d->btnCountryTab) d->btnCountryTab->colors = worldwide ? d->unSelectedTabColors : d->selectedTabColors;
}

rt::Task<> LeaderBoardDialog::ShowLeaderBoardPage(int page) {
    // While a tab's first page is loading, currentPage is NO_PAGE, that is -10. Previous and next
    // then give -11 and -9 and are refused, whereas the first and last buttons still pass real
    // page numbers.
    if (page > totalPages || (page <= 0 && page != NO_PAGE) || page == currentPage) co_return;
    co_await LoadPage(page);
}

rt::Task<> LeaderBoardDialog::LoadPage(int page) {
    currentPage = page;
    // The generation has to rise before PopulateLeaderBoard takes its copy; otherwise an older
    // request would carry the same number and its reply would be accepted too.
    ++generation_;
    ClearList();
    co_await PopulateLeaderBoard();
}

void LeaderBoardDialog::ClearList() {
    for (auto& row : rows_)
        if (row) rt::SceneObject::Destroy(row->GetSceneObject());
    rows_.clear();
    // Also removes children that were never entered in rows_, such as an instantiated object that
    // lacks the row component.
    if (scrollViewContent)
        for (rt::SceneObject* child : scrollViewContent->Children()) rt::SceneObject::Destroy(child);
}

std::vector<ListEntryLeaderboardUser*> LeaderBoardDialog::Rows() const {
    std::vector<ListEntryLeaderboardUser*> out;
    for (const auto& row : rows_)
        if (ListEntryLeaderboardUser* r = row.Get()) out.push_back(r);
    return out;
}

rt::Task<bool> LeaderBoardDialog::PopulateLeaderBoard() {
    // Nothing is requested for a hidden dialog, and that counts as success. False is returned for
    // a stale reply or a failed request.
    if (!isShown) co_return true;
    rt::Handle<LeaderBoardDialog> self(this);
    // Copied before the wait and compared afterwards; a difference means that a newer load or a
    // close has happened.
    const int generation = generation_;
    std::optional<nlohmann::json> response = co_await GetLeaderBoard()(leaderboardCountryCode, pageSize, currentPage);
    LeaderBoardDialog* d = self.Get();
    // Closed, reopened, or another tab or page asked for meanwhile: this answer is stale.
    if (!d || !d->isShown || d->generation_ != generation) co_return false;
    if (!response || !response->is_object()) {
        MessageDialog::ShowMessage(Localized("general.errors.network", "Network error. Please check your connection."));
        co_return false;
    }
    const nlohmann::json& r = *response;
    auto intOf = [&](const char* key, int fallback) {
        auto it = r.find(key);
        // A missing or non-numeric value keeps the number the dialog already has.
        return it != r.end() && it->is_number() ? it->get<int>() : fallback;
    };
    d->totalPages = intOf("totalPages", d->totalPages);
    // A tab asks for NO_PAGE, and the reply's page number replaces it here, which makes the
    // previous and next buttons work again.
    d->currentPage = intOf("currentPage", d->currentPage);
    ListPager::ShowPageText(d->txtPageNumber.Get(), d->currentPage, d->totalPages);
    // LoadPage has already emptied the list, but PopulateLeaderBoard can also be called directly.
    // Clearing again keeps a repeated call from adding its rows below the old ones.
    d->ClearList();
    const auto me = User::GetCurrentUser();
    const std::string photoBase = RemoteConfig::Get_userImagesURLPath();
    auto users = r.find("users");
    if (users == r.end() || !users->is_array()) co_return true;
    int i = 0;
    for (const nlohmann::json& u : *users) {
        if (!u.is_object()) continue;
        rt::SceneObject* o = rt::SceneObject::Instantiate(d->template_listEntryLeaderBoardUser, d->scrollViewContent.Get());
        auto* row = o ? o->GetComponent<ListEntryLeaderboardUser>() : nullptr;
        if (!row) continue;
        auto* rect = rt::RectOf(o);
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({rect->sizeDelta().x, d->correctedListEntryHeight});
        // The index counts rows actually built, so a skipped entry leaves no gap. With a height of
        // 125, the row with index 2 sits at -250.
        rect->SetAnchoredPosition({0, -i * d->correctedListEntryHeight});
        auto id = u.find("id");
        // The id is checked for presence and type before it is read, so an entry without a numeric
        // id is simply not marked as the user's own.
        const bool own = id != u.end() && id->is_number() && id->get<int64_t>() == me->GetID();
        if (row->parentButton)
            row->parentButton->colors.normalColor = own ? Theme::LIST_OWN_ROW : Theme::INVISIBLE;
        if (row->txtRank) row->txtRank->SetText(JsonText(u.value("rank", nlohmann::json())) + ".");
        auto name = u.find("displayName");
        if (row->txtUsername)
            row->txtUsername->SetText(name != u.end() && name->is_string() ? name->get<std::string>()
                                                                           : Localized("general.user.guest", "Guest"));
        if (row->txtRating) row->txtRating->SetText(JsonText(u.value("pvpRandomRating", nlohmann::json())));
        auto cc = u.find("countryCode");
        if (row->countryFlag)
            row->countryFlag->sprite = Game::GetFlagForCountryCode(cc != u.end() && cc->is_string() ? cc->get<std::string>() : "");
        // Only the last slot of a full page loses its separator. With a page size of 8 that is the
        // eighth row; a page of 5 rows keeps all its lines.
        if (i + 1 == d->pageSize && row->separator) row->separator->SetActive(false);
        auto photo = u.find("photo");
        // The download is detached, so the remaining rows appear without waiting for images.
        if (photo != u.end() && photo->is_string() && !photo->get<std::string>().empty())
            LoadAvatar(row, self, photoBase + photo->get<std::string>()).Detach();
        d->rows_.push_back(row);
        ++i;
    }
    co_return true;
}

rt::Task<> LeaderBoardDialog::LoadAvatar(rt::Handle<ListEntryLeaderboardUser> row, rt::Handle<LeaderBoardDialog> dialog,
                                         std::string url) {
    std::shared_ptr<rt::Texture2D> texture = co_await ChessUtils::GetTexture2DFromURL(std::move(url));
    // When no image arrives, the placeholder colour stays and no message is shown.
    if (!texture) co_return;
    // Row and dialog are looked up when the queued work runs, not when it is queued, because
    // either may disappear in between.
    rt::Dispatcher::Enqueue([row, dialog, texture] {
        // A page change or a close destroys the row; the late image then touches nothing.
        LeaderBoardDialog* d = dialog.Get();
        ListEntryLeaderboardUser* r = row.Get();
        if (!d || !d->isShown || !r || !r->avatar) return;
        r->avatar->texture = texture;
        r->avatar->color = Theme::UNTINTED;
    });
}
