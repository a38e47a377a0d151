// ChessUtils: the localised text lookup.
#include "core/ChessUtils_Text.h"

#include "runtime/Debug.h"

namespace ChessUtils {

std::string GetLocalizedString(const std::string& key, const std::optional<std::string>& defaultString,
                               const std::vector<std::string>& formatArgs) {
    // The string tables are not wired in yet, so every lookup sees a table that has not loaded.
    (void)key;
    (void)defaultString;
    (void)formatArgs;
    rt::Debug::LogError("GetLocalizedString(): table not yet loaded! False");
    return "-";
}

}  // namespace ChessUtils
