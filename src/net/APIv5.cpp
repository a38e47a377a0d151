// The version-5 REST client.
#include "net/APIv5.h"

#include "core/GameRecords_Reader.h"
#include "net/APIv3.h"

using ChessUtils::NameValueCollection;

namespace {

// The gameUUID goes through PathSegment, so a stray "/" in it stays inside its own segment: "a/b"
// with the tail "/host" ends in "/v5/game/a%2Fb/host". The tail is appended unencoded and must
// bring its own leading slash.
std::string GamePath(const std::string& gameUUID, const char* tail) {
    return APIv3::Endpoint() + "/v5/game/" + APIv3::PathSegment(gameUUID) + tail;
}

// Sends and reads the typed record; none for an empty or unreadable body.
template <class Record>
rt::Task<std::optional<Record>> Send(std::string url, std::string method, std::optional<NameValueCollection> form) {
    std::string body;
    // An empty form and no form are kept apart. LeaveGame and GetCountries pass an empty
    // collection and take the first branch; RematchOffer and RematchOfferAccept pass nullopt and
    // take the second.
    if (form) {
        // The parameters are taken by value so that they live in the coroutine frame across this
        // wait. Callers such as GetCountries return the task without awaiting it, and references
        // to their temporaries would dangle by then.
        body = co_await ChessUtils::SendRequestAsync(std::move(url), std::move(method), std::move(form),
                                                     std::optional<NameValueCollection>(APIv3::Headers()));
    } else {
        body = co_await ChessUtils::SendRequestAsync(std::move(url), std::move(method), std::nullopt,
                                                     std::optional<NameValueCollection>(APIv3::Headers()));
    }
    auto json = APIv3::ParseRecordJson(body);
    if (!json) co_return std::nullopt;
    // FromJSON can still turn the body down, so a missing answer, text that is not JSON and a
    // record of the wrong shape all reach the caller as nullopt. A refusal by the server is
    // different: it is a record with success false.
    co_return Record::FromJSON(*json);
}

// Serves the replies of which only success matters. Record must be default constructible and have
// a success member; a reply the reader does not accept gives nullopt, not a record with success
// false.
template <class Record>
std::optional<Record> ReadSuccessOnly(const nlohmann::json& json) {
    Record x;
    RecordReader r(json);
    r("success", x.success);
    if (!r.ok()) return std::nullopt;
    return x;
}

}  // namespace

// The chained reads fill x one after the other and ok() is asked once at the end, so a record that
// failed halfway is dropped as a whole and no caller sees it partly filled.
std::optional<APIv5::ApiResponse_RematchOffer> APIv5::ApiResponse_RematchOffer::FromJSON(const nlohmann::json& json) {
    ApiResponse_RematchOffer x;
    RecordReader r(json);
    r("success", x.success)("code", x.code)("rematchGameUUID", x.rematchGameUUID);
    if (!r.ok()) return std::nullopt;
    return x;
}

// Same fields as the offer's answer, but code is read into the reply enumeration, whose number 1
// has another meaning than in the offer's.
std::optional<APIv5::ApiResponse_RematchOfferReply> APIv5::ApiResponse_RematchOfferReply::FromJSON(
    const nlohmann::json& json) {
    ApiResponse_RematchOfferReply x;
    RecordReader r(json);
    r("success", x.success)("code", x.code)("rematchGameUUID", x.rematchGameUUID);
    if (!r.ok()) return std::nullopt;
    return x;
}

std::optional<APIv5::ApiResponse_HostGameCancel> APIv5::ApiResponse_HostGameCancel::FromJSON(
    const nlohmann::json& json) {
    return ReadSuccessOnly<ApiResponse_HostGameCancel>(json);
}

// Level 3 becomes {"selectedLevel":3}; the member name is what goes over the wire, so renaming it
// changes the request.
nlohmann::ordered_json APIv5::ApiRequest_GetPuzzles::ToJSON() const {
    nlohmann::ordered_json j;
    j["selectedLevel"] = selectedLevel;
    return j;
}

// Read in two steps of different strictness: success and code must be readable or the whole record
// is refused, while the puzzles are read leniently afterwards.
std::optional<APIv5::ApiResponse_GetPuzzles> APIv5::ApiResponse_GetPuzzles::FromJSON(const nlohmann::json& json) {
    ApiResponse_GetPuzzles x;
    RecordReader r(json);
    r("success", x.success)("code", x.code);
    if (!r.ok()) return std::nullopt;
    // One malformed entry costs that entry, not the others.
    auto list = json.find("puzzles");
    // A missing or null list is accepted and leaves puzzles empty, so a refusal that carries only
    // success and code still gives a record. A list of another type, such as an object, refuses
    // the whole reply.
    if (list != json.end() && !list->is_null()) {
        if (!list->is_array()) return std::nullopt;
        x.puzzles = ReadRecordList<APIResponse_Puzzle>(*list, "puzzles");
    }
    return x;
}

std::optional<APIv5::ApiResponse_MarkPuzzleSolved> APIv5::ApiResponse_MarkPuzzleSolved::FromJSON(
    const nlohmann::json& json) {
    ApiResponse_MarkPuzzleSolved x;
    RecordReader r(json);
    r("success", x.success)("code", x.code);
    if (!r.ok()) return std::nullopt;
    return x;
}

std::optional<APIv5::ApiResponse_LeaveGame> APIv5::ApiResponse_LeaveGame::FromJSON(const nlohmann::json& json) {
    return ReadSuccessOnly<ApiResponse_LeaveGame>(json);
}

std::optional<APIv5::APIResponse_GetCountries> APIv5::APIResponse_GetCountries::FromJSON(const nlohmann::json& json) {
    APIResponse_GetCountries x;
    RecordReader r(json);
    r("success", x.success);
    // The country type has no FromJSON of its own, so this lambda reads an entry with a second
    // reader, separate from r, and tells RecordList by its result whether the entry was readable.
    r.RecordList("countries", x.countries, [](const nlohmann::json& j, APIResponse_GetCountriesCountry& out) {
        RecordReader c(j);
        c("id", out.id)("name", out.name)("iso2", out.iso2);
        return c.ok();
    });
    if (!r.ok()) return std::nullopt;
    return x;
}

// A code in the answer wins over success, whatever success says; only an answer without a code is
// judged by success. So {"success":true} alone gives OK, and {"success":false} alone gives
// GENERAL_ERROR, the same value as no answer at all.
rt::Task<APIv5::RESPONSE_CODE_REMATCH_OFFER> APIv5::RematchOffer(std::string gameUUID) {
    auto record = co_await Send<ApiResponse_RematchOffer>(GamePath(gameUUID, "/rematch/offer"), "POST", std::nullopt);
    if (!record) co_return RESPONSE_CODE_REMATCH_OFFER::GENERAL_ERROR;
    if (record->code) co_return *record->code;
    // A failure that names no code must not read as OK.
    co_return record->success ? RESPONSE_CODE_REMATCH_OFFER::OK : RESPONSE_CODE_REMATCH_OFFER::GENERAL_ERROR;
}

// Not a coroutine itself: it builds the path at once and hands on the task of Send. The caller
// must test the optional before reading success or code.
rt::Task<std::optional<APIv5::ApiResponse_RematchOfferReply>> APIv5::RematchOfferAccept(std::string parentGameUUID) {
    return Send<ApiResponse_RematchOfferReply>(GamePath(parentGameUUID, "/rematch/accept"), "PUT", std::nullopt);
}

rt::Task<std::optional<APIv5::ApiResponse_RematchOfferReply>> APIv5::RematchOfferDecline(std::string parentGameUUID,
                                                                                         std::string reason) {
    // The reason travels as a form field and not in the path, so it needs no PathSegment.
    return Send<ApiResponse_RematchOfferReply>(GamePath(parentGameUUID, "/rematch/decline"), "PUT",
                                               NameValueCollection{{"reason", std::move(reason)}});
}

rt::Task<bool> APIv5::HostGameCancel(std::string gameUUID) {
    auto record = co_await Send<ApiResponse_HostGameCancel>(GamePath(gameUUID, "/host"), "DELETE", std::nullopt);
    // The optional is tested first, which keeps the access to success valid. No answer, an
    // unreadable one and a refusal all become false, so false does not prove that the game is
    // still hosted.
    co_return record && record->success;
}

// Builds its request by hand because Send only takes form fields and this call posts JSON text.
// The content type is added to a local copy of the user's headers, so other requests do not carry
// it.
rt::Task<std::optional<APIv5::ApiResponse_GetPuzzles>> APIv5::GetPuzzles(int selectedLevel) {
    NameValueCollection headers = APIv3::Headers();
    headers.emplace_back("Content-type", "application/json");
    std::string body = co_await ChessUtils::SendRequestAsync(
        APIv3::Endpoint() + "/v5/get-puzzles", "POST",
        std::optional<std::string>(ApiRequest_GetPuzzles{selectedLevel}.ToJSON().dump()),
        std::optional<NameValueCollection>(std::move(headers)));
    auto json = APIv3::ParseRecordJson(body);
    if (!json) co_return std::nullopt;
    co_return ApiResponse_GetPuzzles::FromJSON(*json);
}

rt::Task<std::optional<APIv5::ApiResponse_MarkPuzzleSolved>> APIv5::MarkPuzzleSolved(int puzzleId) {
    // The id is an int, so its text holds nothing that needs encoding: 17 gives
    // "/v5/puzzle/17/solved".
    return Send<ApiResponse_MarkPuzzleSolved>(APIv3::Endpoint() + "/v5/puzzle/" + std::to_string(puzzleId) + "/solved",
                                              "POST", std::nullopt);
}

rt::Task<bool> APIv5::LeaveGame(std::string gameUUID) {
    // Leaving is sent as a resignation. The form is present but empty, which Send treats
    // differently from nullopt.
    auto record = co_await Send<ApiResponse_LeaveGame>(GamePath(gameUUID, "/resign"), "PUT", NameValueCollection{});
    co_return record && record->success;
}

rt::Task<std::optional<APIv7::ApiResponse_GetGameState>> APIv5::GetGameState(std::string gameUUID) {
    std::string body = co_await ChessUtils::SendGetRequestAsync(GamePath(gameUUID, "/state"), APIv3::Headers());
    auto json = APIv3::ParseRecordJson(body);
    if (!json) co_return std::nullopt;
    // The path is version 5, but the answer is read with the version-7 record, so a change to that
    // record's FromJSON affects this call too.
    co_return APIv7::ApiResponse_GetGameState::FromJSON(*json);
}

rt::Task<APIv7::OFFER_DRAW_RESPONSE_CODES> APIv5::OfferDraw(std::string gameUUID, int cntRetries) {
    // Named, not a temporary of the co_await expression, which this compiler destroys twice.
    std::function<std::optional<APIv7::DrawRequest>()> build = [gameUUID]() -> std::optional<APIv7::DrawRequest> {
        // Handed over as a function and not as a finished request, so that the path and the
        // current user's headers are put together when it is called. gameUUID is captured by copy
        // because the function is moved away from here.
        return APIv7::DrawRequest{GamePath(gameUUID, "/draw/offer"), {}, APIv3::Headers()};
    };
    auto code = co_await APIv7::SendDrawWithRetries(std::move(build), cntRetries);
    // The server's number is cast without a look at the enumerators, so a caller's switch needs a
    // branch for values it does not list. NETWORK_ERROR is made here, when the helper returns no
    // code.
    co_return code ? static_cast<APIv7::OFFER_DRAW_RESPONSE_CODES>(*code) : APIv7::OFFER_DRAW_RESPONSE_CODES::NETWORK_ERROR;
}

rt::Task<APIv7::REPLY_DRAW_RESPONSE_CODES> APIv5::ReplyDraw(std::string gameUUID, bool accepted, int cntRetries) {
    std::function<std::optional<APIv7::DrawRequest>()> build = [gameUUID, accepted]() -> std::optional<APIv7::DrawRequest> {
        // The answer is sent as "1" or "0", not as the "True" or "False" that APIv3::FormBool
        // writes.
        return APIv7::DrawRequest{GamePath(gameUUID, "/draw/reply"), {{"accepted", accepted ? "1" : "0"}},
                                  APIv3::Headers()};
    };
    auto code = co_await APIv7::SendDrawWithRetries(std::move(build), cntRetries);
    co_return code ? static_cast<APIv7::REPLY_DRAW_RESPONSE_CODES>(*code) : APIv7::REPLY_DRAW_RESPONSE_CODES::NETWORK_ERROR;
}

rt::Task<std::optional<APIv5::APIResponse_GetCountries>> APIv5::GetCountries() {
    // This path has no "/v5" in it, unlike the others in this client.
    return Send<APIResponse_GetCountries>(APIv3::Endpoint() + "/countries", "GET", NameValueCollection{});
}
