// The version-3 REST client.
#include "net/APIv3.h"

#include <charconv>
#include <cmath>

#include "core/GameData.h"
#include "core/IScenePlay.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "net/User.h"
#include "runtime/Async.h"
#include "runtime/CrashReporter.h"
#include "runtime/Debug.h"
#include "runtime/DeploymentSettings.h"

using ChessUtils::NameValueCollection;

std::atomic<ChessUtils::DateTime> APIv3::lastServerPing{ChessUtils::Now()};

std::string APIv3::API_PASS() { return rt::DeploymentSettings::GetString("apiPassword", "q7m2x9k4ta"); }

std::string APIv3::Endpoint() { return RemoteConfig::Get_endpointAPI(); }

std::string APIv3::FormBool(bool value) { return value ? "True" : "False"; }

std::string APIv3::FormFloat(float value) {
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    std::string text(buf, end);
    // to_chars may choose the exponent form for large or tiny values; the server wants digits.
    if (text.find('e') != std::string::npos) {
        auto [end2, ec2] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        if (ec2 == std::errc()) text.assign(buf, end2);
    }
    return text;
}

std::string APIv3::PathSegment(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else if (c == '.') {
            out += '.';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // A segment of dots alone walks the path; encoded, it is an ordinary name.
    if (!out.empty() && out.find_first_not_of('.') == std::string::npos) {
        std::string dots;
        for (size_t i = 0; i < out.size(); ++i) dots += "%2E";
        return dots;
    }
    return out;
}

std::optional<nlohmann::json> APIv3::ParseTree(const std::string& body) {
    if (body.size() < 5) return std::nullopt;
    auto tree = nlohmann::json::parse(body, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return tree;
}

bool APIv3::IsSuccess(const std::optional<nlohmann::json>& tree) {
    if (!tree || !tree->is_object()) return false;
    auto it = tree->find("success");
    return it != tree->end() && it->is_boolean() && it->get<bool>();
}

rt::Task<int> APIv3::ReportProblem(std::string message, int cntRetries) {
    for (;;) {
        NameValueCollection form{{"pass", API_PASS()}, {"message", message}};
        if (SceneHandler::GetScenePlay()) {
            form.emplace_back("gameUUID", GameData::GetGameUUID().value_or(""));
            form.emplace_back("gameType", ToString(GameData::GetGameType()));
            form.emplace_back("gameCode1", GameData::GetGameCode1().value_or(""));
        }
        std::string body = co_await ChessUtils::SendPostRequestAsync(Endpoint() + "/v3/report-problem", std::move(form),
                                                                     Zandrovia::User::GetRequestHeaders(std::nullopt));
        if (IsSuccess(ParseTree(body))) {
            rt::CrashReporter::SetUserMetadata("latestProblemReport", message);
            rt::Debug::LogException("ReportProblem", rt::Debug::StackTrace());
            co_return 0;
        }
        if (cntRetries <= 0) co_return -1;
        co_await rt::Delay(2000);
        --cntRetries;
    }
}
