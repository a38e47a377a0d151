// Saved games on the server, the user's online game history, and the saved games that older
// versions of the app left as "*.save" files (read and deleted, never written).
#include "net/User.h"

#include "core/Game.h"
#include "net/User_Requests.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

namespace Zandrovia {

using detail::ApiUrl;
using detail::ParseTree;
namespace fs = std::filesystem;

namespace {

ChessUtils::NameValueCollection Headers() { return User::GetRequestHeaders(std::nullopt); }

template <class Record>
rt::Task<std::optional<Record>> GetRecord(std::string path) {
    const std::string response = co_await ChessUtils::SendGetRequestAsync(ApiUrl(path), Headers());
    if (auto json = ParseTree(response)) co_return Record::FromJSON(*json);
    co_return std::nullopt;
}

fs::path SavedGamesFolder() { return fs::path(rt::PlayerPrefs::DataDirectory()) / "saved-games"; }

// Legacy files are small; anything larger is not one of them.
constexpr uintmax_t MAX_LEGACY_FILE_BYTES = 16 * 1024 * 1024;

bool IsValidUtf8(std::span<const uint8_t> s) {
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t c = s[i];
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size() || (s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        if (cp < MIN_FOR_LENGTH[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

int32_t ReadInt32(std::span<const uint8_t> b, size_t at) {
    return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                uint32_t(b[at + 3]) << 24);
}

}  // namespace

namespace detail {

// The one string of a serialised file: a header record, a string record (7-bit encoded length
// of at most 5 bytes, then UTF-8) and an end record. None for anything else.
std::optional<std::string> ReadSerializedString(std::span<const uint8_t> b) {
    constexpr size_t HEADER = 17;
    if (b.size() < HEADER + 1 + 4 + 1 + 1) return std::nullopt;
    if (b[0] != 0x00 || ReadInt32(b, 9) != 1 || ReadInt32(b, 13) != 0) return std::nullopt;
    size_t at = HEADER;
    if (b[at] != 0x06) return std::nullopt;
    at += 1 + 4;  // record type, object id
    uint64_t length = 0;
    for (int shift = 0, k = 0;; shift += 7, ++k) {
        if (k == 5 || at >= b.size()) return std::nullopt;
        const uint8_t byte = b[at++];
        if (k == 4 && (byte & 0xF8) != 0) return std::nullopt;  // beyond 31 bits
        length |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    if (length > b.size() - at) return std::nullopt;
    auto text = b.subspan(at, static_cast<size_t>(length));
    at += static_cast<size_t>(length);
    if (at >= b.size() || b[at] != 0x0B) return std::nullopt;
    if (!IsValidUtf8(text)) return std::nullopt;
    return std::string(text.begin(), text.end());
}

// A name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace detail

rt::Task<std::pair<std::optional<std::vector<SavedGame>>, int32_t>> User::GetSavedGames(int page, int pageSize) {
    using Out = std::pair<std::optional<std::vector<SavedGame>>, int32_t>;
    if (!GetCurrentUser()->IsLoggedIn()) co_return Out{std::nullopt, 0};
    auto reply = co_await GetRecord<APIResponseGetSavedGames>("/profile/saved-games?page=" + std::to_string(page) +
                                                              "&pageSize=" + std::to_string(pageSize));
    if (!reply || !reply->success) co_return Out{std::nullopt, 0};
    co_return Out{std::move(reply->savedGames), reply->totalRows};
}

rt::Task<int32_t> User::SaveGame(APIRequestSaveGame postData) {
    auto headers = Headers();
    headers.emplace_back("Content-type", "application/json");
    const std::string response =
        co_await ChessUtils::SendRequestAsync(ApiUrl("/profile/saved-games"), "POST", postData.ToJSON().dump(), headers);
    std::optional<ApiResponse_SaveGame> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_SaveGame::FromJSON(*json);
    if (Game::IsDeveloperMode() && (!reply || !reply->success)) rt::Debug::LogError("User:SaveGame(): " + response);
    if (reply && reply->code) co_return *reply->code;
    co_return 503;
}

rt::Task<bool> User::DeleteSavedGame(std::shared_ptr<ISavedGame> savedGame) {
    if (!savedGame) co_return false;
    if (savedGame->GetGameTypeId() == GAME_TYPES_SERVER::OFFLINE) co_return DeleteSavedGameOffline(*savedGame);
    const auto uuid = savedGame->GetGameUUID();
    if (!uuid) co_return false;
    const std::string url = ApiUrl("/profile/saved-games/" + detail::PathSegment(*uuid));
    const std::string response = co_await ChessUtils::SendRequestAsync(url, "DELETE", std::string(), Headers());
    std::optional<ApiResponse_DeleteGame> reply;
    if (auto json = ParseTree(response)) reply = ApiResponse_DeleteGame::FromJSON(*json);
    co_return reply && reply->success;
}

bool User::DeleteSavedGameOffline(const ISavedGame& savedGame) {
    // The id comes from inside the file: only a plain name may become part of a path.
    const auto uuid = savedGame.GetGameUUID();
    if (!uuid || !detail::IsPlainFileName(*uuid + ".save")) return false;
    const fs::path file = SavedGamesFolder() / (*uuid + ".save");
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    return fs::remove(file, ec);
}

std::vector<SavedGameOffline> User::GetSavedGamesOffline() {
    std::vector<SavedGameOffline> list;
    if (Game::GetPlatform() == Game::Platform::TVOS) return list;
    const fs::path folder = SavedGamesFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return list;

    struct Entry {
        fs::path path;
        int64_t created, modified;  // nanoseconds
    };
    std::vector<Entry> files;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".save") continue;
        struct statx st {};
        if (statx(AT_FDCWD, e.path().c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &st) != 0) continue;
        const auto ns = [](const statx_timestamp& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
        const int64_t modified = ns(st.stx_mtime);
        files.push_back({e.path(), (st.stx_mask & STATX_BTIME) ? ns(st.stx_btime) : modified, modified});
    }
    // Newest first; file systems with coarse clocks give equal birth times, so the change time
    // and then the name break the tie.
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
        if (a.created != b.created) return a.created > b.created;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.path < b.path;
    });

    for (const auto& f : files) {
        const uintmax_t size = fs::file_size(f.path, ec);
        if (ec) continue;
        if (size == 0) {
            Analytics::LogEvent("FIX", "broken saved file, deleting");
            fs::remove(f.path, ec);
            continue;
        }
        std::optional<std::string> text;
        if (size <= MAX_LEGACY_FILE_BYTES) {
            std::ifstream in(f.path, std::ios::binary);
            std::vector<uint8_t> bytes(static_cast<size_t>(size));
            if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
                text = detail::ReadSerializedString(bytes);
        }
        auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!text || json.is_discarded() || !json.is_object()) {
            // Kept: it may be read by a later version, and deleting what we cannot read loses data.
            rt::Debug::LogWarning("GetSavedGamesOffline: cannot read " + f.path.filename().string() + ", kept");
            continue;
        }
        list.emplace_back(json);
    }
    return list;
}

rt::Task<std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>> User::GetOnlineGamesAsync(int page,
                                                                                                      int pageSize) {
    using Out = std::pair<std::optional<std::vector<OnlineGameShort>>, int32_t>;
    if (!GetCurrentUser()->IsLoggedIn()) co_return Out{std::nullopt, 0};
    const std::string response = co_await ChessUtils::SendGetRequestAsync(
        ApiUrl("/profile/my-games?page=" + std::to_string(page) + "&pageSize=" + std::to_string(pageSize)), Headers());
    std::optional<APIResponseGetOnlineGames> reply;
    if (auto json = ParseTree(response)) reply = APIResponseGetOnlineGames::FromJSON(*json);
    if (!reply || !reply->success) {
        Analytics::LogEvent("GetOnlineGamesAsync error: " + response);
        co_return Out{std::nullopt, 0};
    }
    co_return Out{std::move(reply->onlineGames), reply->totalRows};
}

rt::Task<std::optional<OnlineGameFull>> User::GetOnlineGameAsync(std::string gameUUID) {
    if (!GetCurrentUser()->IsLoggedIn()) co_return std::nullopt;
    auto reply = co_await GetRecord<APIResponseGetOnlineGame>("/profile/game/" + detail::PathSegment(gameUUID));
    if (!reply || !reply->success) co_return std::nullopt;
    co_return std::move(reply->game);
}

}  // namespace Zandrovia
