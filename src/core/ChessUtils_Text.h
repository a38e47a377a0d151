// ChessUtils: localised text lookup, relative dates, unix time, identifiers, JSON keys and
// small device helpers.
#pragma once

#include "core/Game.h"
#include "runtime/Localization.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class SceneObject;
class RectTransform;
}  // namespace rt

namespace ChessUtils {

// The parameterless callback of buttons, confirmations and transitions.
using Callback = std::function<void()>;

// A point in time, to the millisecond. Shown in the device's local time zone by whoever formats it.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The text of a dotted key in the selected language, its placeholders ("{0}") and plural
// forms ("{0:plural:a day|{} days}") filled from the arguments. Before the language's table
// has loaded: "-". A missing or empty entry: the default formatted the same way, or the key
// when there is no default. Never throws; errors go to the log.
std::string GetLocalizedString(const std::string& key, const std::optional<std::string>& defaultString,
                               const std::vector<rt::FormatArg>& formatArgs = {});

// The wall clock that relative dates and unix timestamps read; tests put a fixed clock in
// (an empty function restores the system clock).
void SetWallClock(std::function<DateTime()> clock);
DateTime Now();

// "5 minutes ago" and the like, localised; "N/A" without a date. With xMinutes 0 or more, a
// date less than that many minutes back gives textIfLessThanXMinutes instead. A date in the
// future counts as now, and the count is never 0 ("an hour ago" from 45 minutes on).
std::string GetRelativeDateTime(const std::optional<DateTime>& dateTime, const std::string& textIfLessThanXMinutes,
                                int xMinutes);
std::string GetRelativeDateTime(const std::optional<DateTime>& dateTime);

// Seconds since 1970-01-01 UTC, rounded to a whole second (halves to even).
double GetUnixTimestamp();
// 1970-01-01 UTC plus the seconds, kept to the millisecond; a value that is not a finite
// date (NaN, beyond year 9999 or before year 1) gives the epoch.
DateTime UnixTimestampToDateTime(double unixTimeStamp);

// A random version 4 UUID: 36 lower-case characters.
std::string GenerateUUID();

// The keys of an object's members in the order the tree holds them; none for other nodes.
template <class Json>
std::vector<std::string> GetJSONNodeKeys(const Json& jsonNode) {
    std::vector<std::string> keys;
    if (!jsonNode.is_object()) return keys;
    for (auto it = jsonNode.begin(); it != jsonNode.end(); ++it) keys.push_back(it.key());
    return keys;
}

// How much of a server text is shown: names up to 40 code points, messages up to 300.
enum class ServerTextKind { NAME, MESSAGE };
// Text from the server made safe to show: invalid UTF-8 and control characters become U+FFFD
// (line breaks stay in messages), a text over its limit is cut and ends in "...", and, unless
// `forMarkup` is off (a label with rich text off), it is escaped so it never acts as markup.
std::string ServerText(std::string_view text, ServerTextKind kind, bool forMarkup = true);

bool IsTV(Game::Platform platform);
// True when the difference is strictly below the tolerance.
bool IsEqual(float a, float b, float tolerance);

// Vibrates once, unless the device's sound is off (on the desktop: a master volume of 0).
void PlayNotification();

// Places each edge of the rectangle the given distance inside its anchor box.
void SetRectTransformAnchors(rt::RectTransform* rect, float top, float right, float bottom, float left);
// The same for the left and right edges only; the vertical offsets stay.
void SetRectTransformHorizontalAnchors(rt::RectTransform* rect, float left, float right);

// Descendants of parent whose tag matches, depth-first pre-order; parent itself never.
std::vector<rt::SceneObject*> FindChildObjectsWithTag(const rt::SceneObject* parent, const std::string& tag);
void GetChildObject(const rt::SceneObject* parent, const std::string& tag, std::vector<rt::SceneObject*>& actors);

}  // namespace ChessUtils
