// One row of the game lists (my games, saved games): date, the user's colour, the opponent with
// a flag, a label and the result, each kept on one line.
#pragma once

#include "core/OnlineGame.h"
#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/TextLayout.h"

#include <functional>
#include <optional>
#include <string>

namespace rt {
class Button;
class Image;
class Label;
}  // namespace rt
class ISavedGame;

class ListEntryGame : public rt::Behaviour {
public:
    using OnFocused = std::function<void(ListEntryGame*)>;

    rt::Handle<rt::Button> containerButton;
    rt::Handle<rt::Label> txtDate;
    rt::Handle<rt::Image> imgYourColor;
    rt::Handle<rt::Label> txtOpponentName;
    rt::Handle<rt::Image> opponentCountryFlag;
    rt::Handle<rt::Label> txtLabel;
    rt::Handle<rt::Label> txtResult;
    rt::Handle<rt::SceneObject> separator;
    std::shared_ptr<ISavedGame> savedGame;
    std::optional<OnlineGameShort> onlineGame;
    OnFocused onFocused;

    // The online-game row template ("List Entry Online Game").
    static rt::SceneObject* BuildOnlineGame(rt::SceneObject* parent);
    // The saved-game row template ("List Entry Saved Game"): date, flag, opponent and label.
    static rt::SceneObject* BuildSavedGame(rt::SceneObject* parent);

    // A one-line text in the column x0..x1 of a row, clipped to it: the label sits in a masked area
    // "<name> Area", so a long text is cut at the column's edge instead of running into the next.
    static rt::Label* ClippedLine(rt::SceneObject* row, const std::string& name, float x0, float x1,
                                  rt::TextAnchor alignment, float fontSize, bool richText);

    // "dd MMM, HH:mm" in the current local year, else "dd MMM yyyy, HH:mm", local time, with the
    // selected locale's month names.
    static std::string FormatDate(ChessUtils::DateTime date);
    // The escaped name (or "Guest"), then " <b>(", rating, "?" when provisional, ")</b>".
    static std::string OpponentText(const Zandrovia::UserPublic* opponent);
};
