/*
 * Builds the row templates for online and saved games and formats the texts shown in them. Both
 * templates start from the same base row and then divide its width into fixed fractions for their
 * own columns. Texts sit in masked areas, so long content is cut off and does not wrap or run into
 * the next column. The leaderboard rows use the same clipped line with a larger font. Rich text is
 * switched on only for the opponent's name, which is why OpponentText escapes that name.
 */
#include "dialogs/ListEntryGame.h"

#include "core/ChessUtils_Text.h"
#include "net/UserPublic.h"
#include "runtime/Localization.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <ctime>

namespace {

// Horizontally the object is inset by a small spacing on both sides, so columns that share a
// boundary, such as 0.84, still have a gap. Vertically the fractions apply exactly.
void Place(rt::SceneObject* o, float x0, float x1, float y0 = 0, float y1 = 1) {
    auto* r = rt::RectOf(o);
    r->SetAnchors({x0, y0}, {x1, y1});
    r->SetPivot({0.5f, 0.5f});
    r->SetOffsetMin({Theme::SPACING_XS, 0});
    r->SetOffsetMax({-Theme::SPACING_XS, 0});
}

rt::Label* OneLine(rt::SceneObject* parent, const char* name, float x0, float x1, rt::TextAnchor anchor, bool rich) {
    return ListEntryGame::ClippedLine(parent, name, x0, x1, anchor, Theme::TEXT_BODY_SMALL, rich);
}

std::tm LocalTime(std::time_t t) {
    std::tm tm{};
    // This variant writes into the caller's own structure, so the two conversions in FormatDate do
    // not share a buffer.
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

namespace {

// The row object with its button and separator; the caller adds the texts.
ListEntryGame* BuildRow(rt::SceneObject* parent, const char* name) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    auto* r = rt::RectOf(o);
    // The row spans the parent's full width and hangs from its top edge; the width delta of 0 adds
    // nothing to that.
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, 120});
    auto* row = o->AddComponent<ListEntryGame>();
    row->containerButton = DialogWidgets::AddRowButton(o);
    row->separator = DialogWidgets::CreateSeparator(o);
    return row;
}

rt::Image* Flag(rt::SceneObject* row, float x0, float x1) {
    rt::SceneObject* flag = DialogWidgets::CreateRect(row, "Opponent Country Flag", {0, 0});
    // The flag uses the middle half of the row's height, and preserveAspect keeps its shape within
    // that box.
    Place(flag, x0, x1, 0.25f, 0.75f);
    auto* image = flag->AddComponent<rt::Image>();
    image->preserveAspect = true;
    return image;
}

}  // namespace

rt::SceneObject* ListEntryGame::BuildOnlineGame(rt::SceneObject* parent) {
    ListEntryGame* row = BuildRow(parent, "List Entry Online Game");
    rt::SceneObject* o = row->GetSceneObject();
    row->txtDate = OneLine(o, "Txt Date", 0, 0.3f, rt::TextAnchor::MIDDLE_LEFT, false);
    rt::SceneObject* swatch = DialogWidgets::CreateRect(o, "Img Your Color", {0, 0});
    Place(swatch, 0.31f, 0.35f, 0.3f, 0.7f);
    row->imgYourColor = swatch->AddComponent<rt::Image>();
    row->opponentCountryFlag = Flag(o, 0.36f, 0.42f);
    // Rich text is needed here for the bold rating that OpponentText adds.
    row->txtOpponentName = OneLine(o, "Txt Opponent Name", 0.43f, 0.84f, rt::TextAnchor::MIDDLE_LEFT, true);
    row->txtResult = OneLine(o, "Txt Result", 0.84f, 1, rt::TextAnchor::MIDDLE_RIGHT, false);
    return o;
}

rt::SceneObject* ListEntryGame::BuildSavedGame(rt::SceneObject* parent) {
    ListEntryGame* row = BuildRow(parent, "List Entry Saved Game");
    rt::SceneObject* o = row->GetSceneObject();
    row->txtDate = OneLine(o, "Txt Date", 0, 0.29f, rt::TextAnchor::MIDDLE_LEFT, false);
    row->opponentCountryFlag = Flag(o, 0.3f, 0.36f);
    row->txtOpponentName = OneLine(o, "Txt Opponent Name", 0.37f, 0.7f, rt::TextAnchor::MIDDLE_LEFT, true);
    // A save's label is the user's own text: shown literally.
    row->txtLabel = OneLine(o, "Txt Label", 0.7f, 1, rt::TextAnchor::MIDDLE_RIGHT, false);
    return o;
}

rt::Label* ListEntryGame::ClippedLine(rt::SceneObject* row, const std::string& name, float x0, float x1,
                                      rt::TextAnchor alignment, float fontSize, bool richText) {
    rt::SceneObject* area = DialogWidgets::CreateRect(row, name + " Area", {0, 0});
    Place(area, x0, x1);
    // The mask belongs to the area and not to the label, so text wider than the column is cut at
    // the area's edges.
    area->AddComponent<rt::RectMask2D>();
    rt::Label* l = DialogWidgets::CreateLabel(area, name, "", fontSize, alignment);
    l->SetWrap(false);
    l->SetRichText(richText);
    rt::RectOf(l->GetSceneObject())->StretchToParent();
    return l;
}

std::string ListEntryGame::FormatDate(ChessUtils::DateTime date) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    const std::tm tm = LocalTime(static_cast<std::time_t>(seconds));
    const auto nowSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(ChessUtils::Now().time_since_epoch()).count();
    // The current time is converted to local time as well, so both years are compared in the same
    // time zone.
    const std::tm now = LocalTime(static_cast<std::time_t>(nowSeconds));
    char day[4], clock[8], year[16];
    std::snprintf(day, sizeof day, "%02d", tm.tm_mday);
    std::snprintf(clock, sizeof clock, "%02d:%02d", tm.tm_hour, tm.tm_min);
    std::snprintf(year, sizeof year, "%04d", tm.tm_year + 1900);
    // The structure counts months from 0 and years from 1900, hence the added 1 here and 1900
    // above.
    std::string text = std::string(day) + " " + rt::Localization::MonthName(tm.tm_mon + 1, true);
    // The year appears only when it differs from the current one. A game of 5 March at 14:07 reads
    // "05", the month name, then ", 14:07"; seen a year later, the year follows the month. A game
    // from 31 December already shows its year on 1 January.
    if (tm.tm_year != now.tm_year) text += std::string(" ") + year;
    return text + ", " + clock;
}

std::string ListEntryGame::OpponentText(const Zandrovia::UserPublic* opponent) {
    // A missing opponent gives an empty text, so callers may pass null.
    if (!opponent) return "";
    // The name is escaped so that tags typed into it appear as plain characters, while the bold
    // tags added here still work. A provisional rating of 1500 for Guest gives "Guest
    // <b>(1500?)</b>".
    return rt::RichText::Escape(opponent->GetDisplayName()) + " <b>(" + std::to_string(opponent->GetPVPRandomRating()) +
           (opponent->isPVPRandomRatingProvisional() ? "?" : "") + ")</b>";
}
