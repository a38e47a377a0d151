// What the account's sources share: URLs, reading replies, path segments, the prefs save.
#pragma once

#include "core/GameRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Zandrovia::detail {

// The configured API endpoint with the path appended as text.
std::string ApiUrl(const std::string& path);
// A reply read as a JSON tree; none when shorter than 5 characters or not parsable.
std::optional<nlohmann::json> ParseTree(const std::string& response);
// "success" is the JSON value true.
bool IsSuccess(const nlohmann::json& json);
// RFC 3986 percent-encoding of one path segment: only unreserved characters stay.
std::string PathSegment(std::string_view text);
// Saves the preference store on the main thread.
void QueuePrefsSave();
bool ReadUserRecord(const nlohmann::json& j, IUserPersonalPublicData& out);
// The one string of a legacy saved-game file; none unless the whole file is well formed.
std::optional<std::string> ReadSerializedString(std::span<const uint8_t> bytes);
// A name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name);

// Tests see the pending notifications handed on here instead of the push dispatch.
inline std::function<void(const std::map<std::string, std::string>&)> notificationSinkForTests;

}  // namespace Zandrovia::detail
