// One copy of the application inside a test process: its own data directory and guest account,
// the real main menu and play scene, headless, on the manual clock paced to real time. It is
// driven by one-line commands, the same whether the test drives its own copy or a peer process
// drives its copy over a pipe:
//   click <path>      the centre of the shown object whose path ends with <path> ('/' between names)
//   square <e2>       the centre of a square of the shown board
//   type <text>       text typed into the focused field
//   key <NAME>        a key tapped (RETURN, ESCAPE, BACKSPACE, TAB, UP, DOWN, LEFT, RIGHT, BACK)
//   where <path>      that object's centre on screen and the clock's seconds
//   label <path>      the text of the label on (or under) that object
//   box               the shown message box's text, then its buttons' texts, '|' between
//   boxbutton <text>  clicks the shown message box's button with that text
//   promote <q|r|b|n> clicks that piece in the shown promotion dialog
//   get <what>        scene, state, network, color, plies, fen, uuid, idle, moves, user, animations,
//                     spectator, spectators, status, chatlog, unread, debug (clock, last poll, scene flags, FEN)
//   advance <ms>      the clock moved on at once, every frame of it run
//   dump [text]       the shown objects whose path holds the text (to find paths)
// Replies are one line: "ok <text>" or "err <why>", line breaks written as "\n".
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chess/Chess.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameData_NetworkAPI.h"
#include "net/User.h"
#include "play/Chessboard.h"
#include "play/Chessboard2D.h"
#include "play/PromotionSelectorDialog.h"
#include "play/ScenePlay.h"
#include "play/ScenePlay_Layout.h"
#include "play/SquareController.h"
#include "runtime/DeploymentSettings.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeAccess.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/net/NetSettings.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/Dialog.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/Snackbar.h"

namespace e2e {

// The settings a copy of the app starts with; a peer process reads them from its environment.
struct AppConfig {
    std::string dataDir;
    std::string caFile;
    int width = 1080, height = 1920;
};

class AppDriver {
public:
    // Starts the runtime and the main menu as the app does (endpoint settings come from the
    // environment, as the local-server script gives them).
    void Start(const AppConfig& config) {
        rt::RuntimeOptions options;
        options.clock = rt::ClockMode::MANUAL;
        options.dataDir = config.dataDir;
        options.locale = "en";
        rt::Runtime::Reset(options);
        rt::DeploymentSettings::Reload();
        if (!config.caFile.empty()) rt::NetSettings::TrustAlso(config.caFile, rt::PlayerPrefs::DataDirectory());
        rt::PlayerPrefs::SetInt("acceptedTerms", 1);
        rt::Screen::Reset();
        rt::Screen::SetSize(config.width, config.height);
        rt::EventSystem::Reset();
        rt::Input::Reset();
        rt::InputActions::RemoveAllHandlers();
        rt::TextMeasure::SetCurrent(nullptr);
        Game::ResetForTests();
        Zandrovia::User::ResetForTests();
        Game::mainThread = std::this_thread::get_id();
        Game::prefabChessboard2D = Chessboard2D::Prefab();
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
        ScenePlayLayout::Register();
        rt::SceneManager::LoadScene("MainMenu");
        last_ = std::chrono::steady_clock::now();
    }

    void Stop() {
        rt::Runtime::Quit();
        Chess::Chess::GetInstance().Reset();
        rt::Runtime::Shutdown();
        Game::ResetForTests();
    }

    // One frame as long as the real time since the last one, so the clock keeps up with real
    // time on a busy machine too (the server's time-outs and the sockets' run on real time).
    void Pump() {
        const auto now = std::chrono::steady_clock::now();
        std::int64_t dt = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
        last_ = now;
        dt = std::clamp<std::int64_t>(dt, 0, 100000);
        rt::RuntimeAccess::RunFrame(dt);
    }

    std::string Execute(const std::string& line) {
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "click") {
            std::string why;
            rt::SceneObject* o = FindShown(arg, why);
            if (!o) return "err " + why;
            rt::InputSystem::ClickAt(CenterOf(o));
            return "ok";
        }
        if (verb == "square") {
            Chessboard* board = ScenePlay::GetActiveChessboard();
            const int index = ChessRules::getIndexForSquareLabel(arg);
            if (!board || index < 0) return "err no board or no square " + arg;
            SquareController* square = board->GetSquareController(index);
            if (!square) return "err no square " + arg;
            rt::InputSystem::ClickAt(CenterOf(square->GetSceneObject()));
            return "ok";
        }
        if (verb == "type") {
            rt::InputSystem::Text(arg);
            return "ok";
        }
        if (verb == "key") {
            const rt::KeyCode key = KeyOf(arg);
            if (key == rt::KeyCode::NONE) return "err unknown key " + arg;
            rt::InputSystem::Tap(key);
            return "ok";
        }
        if (verb == "where") {
            // The centre of the shown object and the clock, to see that it has stopped moving.
            std::string why;
            rt::SceneObject* o = FindShown(arg, why);
            if (!o) return "err " + why;
            const rt::Vector2 c = CenterOf(o);
            return "ok " + std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y)) + " " +
                   std::to_string(rt::Runtime::UnscaledTime());
        }
        if (verb == "label") {
            std::string why;
            rt::SceneObject* o = FindShown(arg, why);
            if (!o) return "err " + why;
            rt::Label* label = o->GetComponent<rt::Label>();
            if (!label) label = o->GetComponentInChildren<rt::Label>();
            if (!label) return "err no label on " + arg;
            return "ok " + label->text();
        }
        if (verb == "box") {
            MessageDialog* box = dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
            if (!box || !box->isShown) return "err no message box";
            std::string out = box->txtMessage ? box->txtMessage->text() : "";
            for (const auto& b : box->Buttons()) {
                if (!b) continue;
                rt::Label* l = b->GetSceneObject()->GetComponentInChildren<rt::Label>();
                out += "|" + (l ? l->text() : std::string());
            }
            return "ok " + out;
        }
        if (verb == "boxbutton") {
            MessageDialog* box = dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog());
            if (!box || !box->isShown) return "err no message box";
            for (const auto& b : box->Buttons()) {
                if (!b) continue;
                rt::Label* l = b->GetSceneObject()->GetComponentInChildren<rt::Label>();
                if (l && l->text() == arg) {
                    rt::InputSystem::ClickAt(CenterOf(b->GetSceneObject()));
                    return "ok";
                }
            }
            return "err no button " + arg;
        }
        if (verb == "promote") {
            ScenePlay* scene = ScenePlay::GetInstance();
            if (!scene) return "err no play scene";
            PromotionSelectorDialog* d = rt::Screen::width() > rt::Screen::height()
                                             ? scene->landscape_promotionSelectorDialog.Get()
                                             : scene->portrait_promotionSelectorDialog.Get();
            if (!d || !d->isShown) return "err no promotion dialog";
            rt::Button* b = arg == "q" ? d->btnQueen.Get() : arg == "r" ? d->btnRook.Get()
                          : arg == "b" ? d->btnBishop.Get() : arg == "n" ? d->btnKnight.Get() : nullptr;
            if (!b) return "err no piece " + arg;
            rt::InputSystem::ClickAt(CenterOf(b->GetSceneObject()));
            return "ok";
        }
        if (verb == "get") return Get(arg);
        if (verb == "advance") {
            rt::Runtime::Advance(std::max(0, std::atoi(arg.c_str())));
            last_ = std::chrono::steady_clock::now();
            return "ok";
        }
        if (verb == "dump") {
            std::string out;
            for (rt::SceneObject* root : rt::SceneObject::Roots()) Dump(root, "", arg, out);
            return "ok " + out;
        }
        return "err unknown command " + verb;
    }

    static std::string Escape(std::string text) {
        std::string out;
        for (char c : text) {
            if (c == '\n') out += "\\n";
            else if (c == '\\') out += "\\\\";
            else out += c;
        }
        return out;
    }
    static std::string Unescape(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) {
                out += text[i + 1] == 'n' ? '\n' : text[i + 1];
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    std::string Get(const std::string& what) {
        ScenePlay* scene = ScenePlay::GetInstance();
        if (what == "scene") return "ok " + rt::SceneManager::GetActiveSceneName();
        if (what == "state") return std::string("ok ") + ToString(GameData::GetState());
        if (what == "status") {
            // The status line of the shown layer, "" when none shows.
            for (rt::SceneObject* root : rt::SceneObject::Roots())
                for (Snackbar* bar : root->GetComponentsInChildren<Snackbar>())
                    if (bar->IsVisible() && bar->GetText()) return "ok " + bar->GetText()->text();
            return "ok ";
        }
        if (what == "debug")
            return "ok fixed=" + std::to_string(rt::Runtime::FixedTime()) + " polled=" +
                   std::to_string(GameData::NetworkAPI::GetTimeGameStateWasLastUpdated()) +
                   " started=" + std::to_string(ScenePlay::GetInstance() && ScenePlay::GetInstance()->gameStarted) +
                   " processing=" + std::to_string(ScenePlay::GetInstance() && ScenePlay::GetInstance()->processingMove) +
                   " state=" + ToString(GameData::GetState()) + " fen=" + GameData::GetChessRules().generate_fen();
        if (what == "spectators") return "ok " + std::to_string(GameData::GetSpectators().size());
        if (what == "chatlog") return "ok " + (scene ? scene->ChatLog() : std::string());
        if (what == "unread") {
            // The badge's count, "" while it is hidden.
            rt::Label* badge = scene ? scene->portrait_txtChatUnread.Get() : nullptr;
            if (rt::Screen::width() > rt::Screen::height() && scene) badge = scene->landscape_txtChatUnread.Get();
            return "ok " + (badge && badge->GetSceneObject()->ActiveInHierarchy() ? badge->text() : std::string());
        }
        if (what == "spectator") return std::string("ok ") + (GameData::IsSpectator() ? "1" : "0");
        if (what == "network") return std::string("ok ") + (GameData::IsNetworkGame() ? "1" : "0");
        if (what == "color") {
            auto c = GameData::GetOurColor();
            return std::string("ok ") + (!c ? "-" : *c == PieceColors::WHITE ? "w" : "b");
        }
        if (what == "plies") return "ok " + std::to_string(GameData::GetChessRules().getHistory().size());
        if (what == "fen") return "ok " + GameData::GetChessRules().generate_fen();
        if (what == "uuid") return "ok " + GameData::GetGameUUID().value_or("");
        if (what == "moves") {
            std::string out;
            for (const HistoryEntry& e : GameData::GetChessRules().getHistory()) {
                if (!out.empty()) out += ' ';
                out += ChessRules::getLabelForSquareValue(e.move.from) + ChessRules::getLabelForSquareValue(e.move.to);
                if (e.move.isPromotion()) out += "pnbrqk"[static_cast<int>(e.move.promotion)];
            }
            return "ok " + out;
        }
        if (what == "animations") return "ok " + std::to_string(Animations::CntActiveAnimations());
        if (what == "user") {
            auto user = Zandrovia::User::GetCurrentUser();
            return "ok " + std::to_string(user->id) + (user->IsLoggedIn() ? " signed-in" : " signed-out");
        }
        if (what == "idle") {
            // A game over counts as started: its last move has been shown.
            const bool started = scene && (scene->gameStarted || GameData::GetState() == GameStates::ENDED);
            const bool idle = started && !scene->processingMove &&
                              Animations::CntActiveAnimations() == 0 && scene->movePieceLock &&
                              scene->movePieceLock->CurrentCount() == 1;
            return std::string("ok ") + (idle ? "1" : "0");
        }
        return "err unknown value " + what;
    }

    static rt::KeyCode KeyOf(const std::string& name) {
        static const std::pair<const char*, rt::KeyCode> keys[] = {
            {"RETURN", rt::KeyCode::RETURN}, {"ESCAPE", rt::KeyCode::ESCAPE}, {"BACKSPACE", rt::KeyCode::BACKSPACE},
            {"TAB", rt::KeyCode::TAB},       {"UP", rt::KeyCode::UP_ARROW},   {"DOWN", rt::KeyCode::DOWN_ARROW},
            {"LEFT", rt::KeyCode::LEFT_ARROW}, {"RIGHT", rt::KeyCode::RIGHT_ARROW}, {"BACK", rt::KeyCode::BACK},
        };
        for (auto& [n, k] : keys)
            if (name == n) return k;
        return rt::KeyCode::NONE;
    }

    static std::string PathOf(const rt::SceneObject* o) {
        std::string path = o->Name();
        for (const rt::SceneObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
        return path;
    }

    // The one shown object whose path ends with the given names.
    static rt::SceneObject* FindShown(const std::string& suffix, std::string& why) {
        std::vector<rt::SceneObject*> found;
        for (rt::SceneObject* root : rt::SceneObject::Roots()) Collect(root, suffix, found);
        if (found.size() == 1) return found[0];
        why = found.empty() ? "nothing shown ends with " + suffix : "several shown objects end with " + suffix;
        for (auto* o : found) why += "; " + PathOf(o);
        return nullptr;
    }
    static void Collect(rt::SceneObject* o, const std::string& suffix, std::vector<rt::SceneObject*>& found) {
        if (!o->ActiveInHierarchy()) return;
        const std::string path = PathOf(o);
        if (path == suffix || (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                               path[path.size() - suffix.size() - 1] == '/'))
            found.push_back(o);
        for (rt::SceneObject* c : o->Children()) Collect(c, suffix, found);
    }
    static void Dump(rt::SceneObject* o, const std::string& prefix, const std::string& filter, std::string& out) {
        if (!o->ActiveInHierarchy()) return;
        const std::string path = prefix.empty() ? o->Name() : prefix + "/" + o->Name();
        if (filter.empty() || path.find(filter) != std::string::npos) out += path + "\n";
        for (rt::SceneObject* c : o->Children()) Dump(c, path, filter, out);
    }

    static rt::Vector2 CenterOf(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        rt::RectOf(o)->GetScreenCorners(c);
        const rt::Vector2 mid = (c[0] + c[2]) * 0.5f;
        return {mid.x, static_cast<float>(rt::Screen::height()) - mid.y};
    }

    std::chrono::steady_clock::time_point last_;
};

}  // namespace e2e
