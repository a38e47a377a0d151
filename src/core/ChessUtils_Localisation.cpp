// ChessUtils: the localised text lookup and relative dates.
#include "core/ChessUtils_Text.h"

#include "runtime/Debug.h"

#include <algorithm>

namespace ChessUtils {

// Tries the table entry, then the caller's default text, then the bare key, so a missing
// translation still shows something. The arguments are applied to the entry or the default, but
// not to the key.
std::string GetLocalizedString(const std::string& key, const std::optional<std::string>& defaultString,
                               const std::vector<rt::FormatArg>& formatArgs) {
    const auto selected = rt::Localization::SelectedLocale();
    // Until the table is loaded the result is "-", even when a default was given. The logged True
    // or False says whether a locale was selected.
    if (!rt::Localization::IsReady()) {
        rt::Debug::LogError(std::string("GetLocalizedString(): table not yet loaded! ") + (selected ? "True" : "False"));
        return "-";
    }
    const auto entry = rt::Localization::GetEntry(key);
    if (!entry) {
        rt::Debug::LogError("GetLocalizedString(): entry doesn't exist: " + key);
        return defaultString ? rt::Localization::Format(*defaultString, formatArgs) : key;
    }
    // The fallback text is still used; the log entry just points out the missing translation.
    if (entry->fromFallback) {
        rt::Debug::LogError(rt::Localization::Format("Using locale fallback for key: {0} and locale: {1}",
                                                     {key, selected ? selected->code : std::string()}));
    }
    return rt::Localization::Format(entry->text, formatArgs);
}

std::string GetRelativeDateTime(const std::optional<DateTime>& dateTime, const std::string& textIfLessThanXMinutes,
                                int xMinutes) {
    if (!dateTime) return "N/A";
    // A date in the future, for example from a clock that runs ahead, counts as now.
    const int64_t spanMs = std::max<int64_t>(0, (Now() - *dateTime).count());
    const int64_t x = spanMs / 1000;  // whole seconds; the bounds below are whole seconds too
    // Compared in milliseconds: with xMinutes = 1, an age of 59,999 ms gives the short text and
    // 60,000 ms does not. A negative xMinutes turns it off.
    if (xMinutes >= 0 && spanMs < static_cast<int64_t>(xMinutes) * 60 * 1000) return textIfLessThanXMinutes;

    struct Unit {
        int64_t below;
        const char* key;
        const char* defaultText;
        int64_t count;
    };
    const int64_t days = x / 86400;
    // The rows must stay in ascending order, because the loop takes the first whose bound exceeds
    // the age. 7,200 s passes the 2,700 s row and gives 2 hours.
    const Unit units[] = {
        {60, "time.secondsAgo", "{0:plural:a second|{} seconds} ago", x},
        {2700, "time.minutesAgo", "{0:plural:a minute|{} minutes} ago", x / 60},
        {86400, "time.hoursAgo", "{0:plural:an hour|{} hours} ago", x / 3600},
        {2592000, "time.daysAgo", "{0:plural:a day|{} days} ago", days},
        {31104000, "time.monthsAgo", "{0:plural:a month|{} months} ago", days / 30},
        {INT64_MAX, "time.yearsAgo", "{0:plural:a year|{} years} ago", days / 365},
    };
    for (const Unit& u : units) {
        if (x >= u.below) continue;
        // From 45 to 60 minutes the hours are 0, from 360 to 365 days the years: say one.
        const int64_t n = std::max<int64_t>(1, u.count);
        return GetLocalizedString(u.key, std::string(u.defaultText), {static_cast<long long>(n)});
    }
    return "N/A";
}

// The -1 switches off the short text, so the empty string is never returned.
std::string GetRelativeDateTime(const std::optional<DateTime>& dateTime) { return GetRelativeDateTime(dateTime, "", -1); }

}  // namespace ChessUtils
