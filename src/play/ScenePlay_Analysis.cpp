// The analysis view on top of the board: the server analysis request and its poll, the score
// bar and text, the judgement of the last move with the engine's best alternative as an arrow,
// the opening of the shown position, the line explorer and the cast receiver's copies of them.
// Server text is checked before use: move texts by their shape, names and scores escaped.
#include "play/ScenePlay.h"

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/GameAnalysis.h"
#include "core/GameData.h"
#include "core/GameRecords.h"
#include "core/GameTimer.h"
#include "net/APIv3.h"
#include "platform/Analytics.h"
#include "platform/CastMessages.h"
#include "platform/ChromeCast.h"
#include "play/Chessboard.h"
#include "play/GameControlsDialog.h"
#include "play/LineExplorer.h"
#include "play/ScenePlay_Views.h"
#include "play/UIInteractionsPlay.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/Selectable.h"

#include <cstdint>
#include <random>
#include <sstream>

namespace {

// The in-progress and percentage messages are shown under this tag, and the code that ends an
// analysis hides the status by the same tag. A message shown under another tag would not be taken
// away by those calls.
constexpr const char* STATUS_TAG = "game-analysis-in-progress";
constexpr const char* NEUTRAL_COLOR = "#C6C1B8";

// A long-algebraic move as the server writes it: two squares and an optional promotion letter.
bool IsUciMoveText(const std::string& t) {
    // The length is tested first because the indexing below depends on it. "e2e4" and "e7e8q"
    // pass; "e7e8k", "i2i4" and "(none)" do not. Passing says nothing about legality: the engine
    // decides that later, when it looks the move up in the position.
    if (t.size() != 4 && t.size() != 5) return false;
    auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!file(t[0]) || !rank(t[1]) || !file(t[2]) || !rank(t[3])) return false;
    return t.size() == 4 || t[4] == 'q' || t[4] == 'r' || t[4] == 'b' || t[4] == 'n';
}

// Reads the fifth letter, so "e7e8q" gives the queen and "e2e4" gives nothing. A letter the table
// lacks also gives nothing, the same result as for a move without promotion; that is why
// UpdateScoreLine checks the shape of the text before calling this.
std::optional<PieceTypes> PromotionOf(const std::string& uci) {
    if (uci.size() != 5) return std::nullopt;
    const auto it = ChessRules::String2PieceTypes.find(std::string(1, uci[4]));
    if (it == ChessRules::String2PieceTypes.end()) return std::nullopt;
    return it->second;
}

// The returned name is the tail of a localization key: UpdateScoreLine appends it to
// "analysis.judgement.", so BLUNDER asks for "analysis.judgement.BLUNDER". Renaming a string here
// therefore breaks the text lookup. The switch has no default, which lets a compiler warn when a
// new enum value has no case.
const char* JudgementName(GameAnalysis::MOVE_JUDGEMENTS j) {
    switch (j) {
        case GameAnalysis::MOVE_JUDGEMENTS::BEST: return "BEST";
        case GameAnalysis::MOVE_JUDGEMENTS::GOOD: return "GOOD";
        case GameAnalysis::MOVE_JUDGEMENTS::INACCURACY: return "INACCURACY";
        case GameAnalysis::MOVE_JUDGEMENTS::MISTAKE: return "MISTAKE";
        case GameAnalysis::MOVE_JUDGEMENTS::BLUNDER: return "BLUNDER";
    }
    return "";
}

// Half-move number of the game's first position (0 for a game without moves).
int FirstHalfMoveNumber() {
    // The whole game is asked, not the rules object behind the board: that one can be taken back
    // to the start, where its history is empty and would no longer tell at which half-move the
    // game began.
    const std::vector<HistoryEntry> history = GameData::GetChessRulesWholePGN().getHistory();
    if (history.empty()) return 0;
    return ChessRules::CalculatePlyFromMoveNumber(history.front().move_number, history.front().move.color == ChessRules::WHITE);
}

// Writes to both layouts at once, whichever is visible, so turning the device needs no second
// update. Either label may be missing and is then skipped.
void SetTexts(const rt::Handle<rt::Label>& portrait, const rt::Handle<rt::Label>& landscape, const std::string& text) {
    if (portrait) portrait->SetText(text);
    if (landscape) landscape->SetText(text);
}

// Searching backwards from position 0 can only match at the very start, so this is a prefix test:
// "offline-17" is true, "my-offline-17" and an empty id are false.
bool IsOfflineGame(const std::string& uuid) { return uuid.rfind("offline-", 0) == 0; }

}  // namespace

// ---------------------------------------------------------------- controls

std::vector<rt::Button*> ScenePlay::NavigationButtons::All() const {
    // Gives raw pointers that own nothing, in a fixed order and without the buttons this layout
    // lacks. Play and pause are both in the list although ConfigureAnalysisControls hides one of
    // them, so a caller that needs visible buttons has to test for that itself.
    std::vector<rt::Button*> out;
    for (const auto* h : {&btnFirstMove, &btnPrevMove, &btnPlay, &btnPause, &btnNextMove, &btnLastMove, &btnGameControls,
                          &btnMenu})
        if (h->Get()) out.push_back(h->Get());
    return out;
}

// Looks up the controls by their path below each root. A missing root, object or component leaves
// an empty handle instead of failing, and the users of these handles test them first. The paths
// must match the scene's object names exactly; a renamed object makes its control silently
// disappear from this view. This has to run before AddAnalysisListeners, which skips empty
// handles.
void ScenePlay::FindAnalysisControls() {
    auto find = [](const rt::Handle<rt::SceneObject>& root, const char* path) -> rt::SceneObject* {
        return root ? root->Find(path) : nullptr;
    };
    auto button = [&](const rt::Handle<rt::SceneObject>& root, const char* path) -> rt::Button* {
        rt::SceneObject* o = find(root, path);
        return o ? o->GetComponent<rt::Button>() : nullptr;
    };
    auto label = [&](const rt::Handle<rt::SceneObject>& root, const char* path) -> rt::Label* {
        rt::SceneObject* o = find(root, path);
        return o ? o->GetComponent<rt::Label>() : nullptr;
    };
    portrait_analysisTXTBestMove = label(portrait_analysisParent, "txt BestMove");
    landscape_analysisTXTBestMove = label(landscape_analysisParent, "txt BestMove");
    portrait_analysisWhiteScoreLine = find(portrait_analysisLine, "White Score Line");
    landscape_analysisWhiteScoreLine = find(landscape_analysisLine, "White Score Line");
    portrait_btnAnalyzeGame = button(uiLayerPortrait2, "Top Area/Background/Top Menu/Btn Analyze Game");
    landscape_btnAnalyzeGame = button(uiLayerLandscape2, "OnScreen Menu/Btn Analyze Game");
    portrait_btnExploreAnalysisLine1 = button(portrait_analysisParent, "Btn Explore Line");
    landscape_btnExploreAnalysisLine1 = button(landscape_analysisParent, "Btn Explore Line");
    // Each pair holds a pointer to the button set, so that the scene's own member is filled, and a
    // copy of the root handle, which is only read.
    for (auto [nav, root] : {std::pair{&portrait_navigationButtons, portrait_navigation},
                             std::pair{&landscape_navigationButtons, landscape_navigation}}) {
        nav->btnFirstMove = button(root, "Btn First Move");
        nav->btnPrevMove = button(root, "Btn Prev Move");
        nav->btnPlay = button(root, "Btn Play");
        nav->btnPause = button(root, "Btn Pause");
        nav->btnNextMove = button(root, "Btn Next Move");
        nav->btnLastMove = button(root, "Btn Last Move");
        nav->btnGameControls = button(root, "Btn Game Controls");
        nav->btnMenu = button(root, "Btn Menu");
    }
}

void ScenePlay::AddAnalysisListeners() {
    // A handle instead of a plain this goes into the click action, because the button may outlive
    // the scene; the action tests it before use. The other actions capture nothing.
    rt::Handle<ScenePlay> self(this);
    auto wire = [](const rt::Handle<rt::Button>& b, std::function<void()> action) {
        if (b) b->onClick.AddListener(std::move(action));
    };
    for (bool portrait : {true, false}) {
        // The portrait set comes first in the loop, so leaving here on VR still wires it and drops
        // only the landscape set. Swapping the order of the two values would leave VR without any
        // wired buttons.
        if (!portrait && Game::IsVRPlatform()) break;
        NavigationButtons& nav = portrait ? portrait_navigationButtons : landscape_navigationButtons;
        wire(nav.btnFirstMove, [] { UIInteractionsPlay::BtnFirstMove_OnClick(true); });
        wire(nav.btnPrevMove, [] { UIInteractionsPlay::BtnPrevMove_OnClick(true); });
        wire(nav.btnNextMove, [] { UIInteractionsPlay::BtnNextMove_OnClick(true); });
        wire(nav.btnLastMove, [] { UIInteractionsPlay::BtnLastMove_OnClick(true); });
        wire(nav.btnPlay, [] { UIInteractionsPlay::TogglePlayerAutoPlay(); });
        // Play and pause share one toggle: the two buttons are two faces of the same state, and
        // just one is shown when the controls are configured.
        wire(nav.btnPause, [] { UIInteractionsPlay::TogglePlayerAutoPlay(); });
        wire(nav.btnGameControls, [] { UIInteractionsPlay::BtnShowGameControlsDialog_OnClick(); });
        wire(nav.btnMenu, [] { UIInteractionsPlay::BtnMenu_OnClick(); });
        wire(portrait ? portrait_btnAnalyzeGame : landscape_btnAnalyzeGame, [] { UIInteractionsPlay::BtnAnalyzeGame_OnClick(); });
        wire(portrait ? portrait_btnExploreAnalysisLine1 : landscape_btnExploreAnalysisLine1, [self] {
            if (self) self->ShowLineExplorer();
        });
    }
}

void ScenePlay::ShowAnalyzeButtons(bool shown) {
    for (auto& b : {portrait_btnAnalyzeGame, landscape_btnAnalyzeGame})
        if (b) b->GetSceneObject()->SetActive(shown);
}

void ScenePlay::ShowAnalysisObjects(bool shown) {
    for (auto& b : {portrait_btnExploreAnalysisLine1, landscape_btnExploreAnalysisLine1})
        if (b) b->GetSceneObject()->SetActive(shown);
    for (rt::SceneObject* o : {portrait_analysisParent.Get(), landscape_analysisParent.Get(), portrait_analysisLine.Get(),
                               landscape_analysisLine.Get()})
        if (o) o->SetActive(shown);
}

// Sets the controls for the current game state. The analyze button needs the caller's consent, no
// finished analysis and no running one; the score bar and explorer button need a finished analysis
// in an ANALYZE game. While an analysis runs, both groups are therefore hidden. A game of another
// type can still show the analyze button, and its click then answers with a message.
void ScenePlay::ConfigureAnalysisControls(bool analyzeGameButton) {
    const bool analyze = GameData::GetGameType() == GameTypes::ANALYZE;
    const bool hasAnalysis = analyze && GameData::GetGameAnalysis() != nullptr;
    ShowAnalyzeButtons(analyzeGameButton && !hasAnalysis && !GameData::IsGameAnalysisInProgress());
    ShowAnalysisObjects(hasAnalysis);
    for (auto* nav : {&portrait_navigationButtons, &landscape_navigationButtons}) {
        // Play shown and pause hidden is the look of a stopped auto-play, so this call puts both
        // layouts back to that state, whatever they showed before.
        if (nav->btnPlay) nav->btnPlay->GetSceneObject()->SetActive(true);
        if (nav->btnPause) nav->btnPause->GetSceneObject()->SetActive(false);
    }
}

// ---------------------------------------------------------------- request and poll

void UIInteractionsPlay::BtnAnalyzeGame_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    // The order of the checks matters: a game of another type gets a message for the player, while
    // a second request for a running analysis is only logged and leaves the first one alone.
    if (GameData::GetGameType() != GameTypes::ANALYZE) {
        PlayViews::ShowMessage(ChessUtils::GetLocalizedString(
            "analysis.error.gameIsNotAnalyzed", "The game cannot be analyzed, because it's still in progress."));
        return;
    }
    if (GameData::IsGameAnalysisInProgress()) {
        rt::Debug::LogError("Analysis is already in progress.");
        return;
    }
    // Hidden before the request goes out, so the player cannot queue the same game twice while the
    // answer is pending. The failure branch below shows the button again; on success it stays
    // hidden.
    scene->ShowAnalyzeButtons(false);
    scene->SetFocusedItem(true);
    const std::string uuid = GameData::GetGameUUID().value_or("");
    // The whole game, whichever half-move the board shows, with its termination marker (the
    // server's reader refuses a game without one).
    std::optional<std::string> pgn;
    // Only an offline game carries its moves along. For other games the text stays empty and the
    // request names the game by its id alone.
    if (IsOfflineGame(uuid)) pgn = WithTerminationMarker(GameData::GetChessRulesWholePGN().pgn("\n", 0, true));
    rt::Handle<ScenePlay> self(scene);
    // Taken now, before the request suspends. The answer is compared with this number through
    // StillCurrent, so one that belongs to an earlier start of the scene is dropped and does not
    // touch the game shown by then.
    const uint64_t generation = scene->startGeneration;
    // The values come in as parameters, not as captures. A coroutine copies its by-value
    // parameters into its own frame, but captures live in the lambda object, which is gone at the
    // end of this statement while the request still waits. Turning them into captures would read
    // freed memory after the first suspension.
    [](rt::Handle<ScenePlay> self, uint64_t generation, std::string uuid, std::optional<std::string> pgn) -> rt::Task<> {
        rt::Task<int> queued = APIv3::AnalyzeGameQueue(uuid, pgn, 5);
        const int result = co_await queued;
        // After the wait the coroutine touches no scene object or view itself. It only queues this
        // action, which must check the scene again because time has passed between the answer and
        // its turn.
        rt::Dispatcher::Enqueue([self, generation, result] {
            if (!ScenePlay::StillCurrent(self, generation)) return;
            if (result == 0) {
                PlayViews::ShowStatus(ChessUtils::GetLocalizedString("analysis.inProgress", "Analyzing..."),
                                      PlayViews::STATUS_WHITE, std::string(STATUS_TAG), 0);
                return;
            }
            PlayViews::ShowMessage(ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt));
            self->ShowAnalyzeButtons(true);
        });
    }(self, generation, uuid, pgn)
        .Detach();
}

// Asks once how far the analysis is and returns at once; the answer comes back through
// OnAnalysisCheckResult. Calling it often is cheap, since it does nothing when no analysis runs or
// a check is still open.
void ScenePlay::PollAnalysis() {
    // A check may take seconds: a second one started meanwhile could end after a later success
    // and undo it, so only one runs at a time.
    if (!GameData::IsGameAnalysisInProgress() || analysisCheckRunning) return;
    analysisCheckRunning = true;
    rt::Handle<ScenePlay> self(this);
    const uint64_t generation = startGeneration;
    [](rt::Handle<ScenePlay> self, uint64_t generation, std::string uuid) -> rt::Task<> {
        rt::Task<int> checked = APIv3::AnalyzeGameCheck(uuid);
        const int result = co_await checked;
        rt::Dispatcher::Enqueue([self, generation, result] {
            // Only the scene's existence is tested here, not its generation: an outdated answer
            // must still reach the method, because that is where the running flag is cleared.
            if (self) self->OnAnalysisCheckResult(result, generation);
        });
    }(self, generation, GameData::GetGameUUID().value_or(""))
        .Detach();
}

void ScenePlay::OnAnalysisCheckResult(int result, uint64_t generation) {
    // Cleared before the test for an outdated answer. If the early return came first, a check left
    // over from an earlier game would keep the flag set and PollAnalysis would not ask again.
    analysisCheckRunning = false;
    rt::Handle<ScenePlay> self(this);
    if (!StillCurrent(self, generation)) return;
    // Three outcomes are told apart: -1 is a failure and offers the button again; otherwise, while
    // the game data still reports a running analysis, the number is shown as a percentage, so 40
    // gives "Analyzing: 40%"; once it no longer does, the result is shown.
    if (result == -1) {
        PlayViews::HideStatus(std::string(STATUS_TAG));
        PlayViews::ShowMessage(ChessUtils::GetLocalizedString("general.errors.unknown", std::nullopt));
        ShowAnalyzeButtons(true);
        return;
    }
    if (GameData::IsGameAnalysisInProgress()) {
        PlayViews::ShowStatus(ChessUtils::GetLocalizedString("analysis.inProgressPerc", "Analyzing: {0}%", {result}),
                              PlayViews::STATUS_WHITE, std::string(STATUS_TAG), 0);
        return;
    }
    ShowArrivedAnalysis();
}

void ScenePlay::ShowArrivedAnalysis() {
    PlayViews::HideStatus(std::string(STATUS_TAG));
    ShowAnalyzeButtons(false);
    // The objects are switched on before the sizes are worked out and before UpdateScoreLine
    // measures the bar, so that both work on the view as it will be seen.
    ShowAnalysisObjects(true);
    RecalculateTopMenuPortraitSizes();
    UpdateScoreLine();
    if (GameControlsDialog* dialog = CurrentGameControlsDialog()) dialog->Open(1);
}

void UIInteractionsPlay::BtnShowGameControlsDialog_OnClick() {
    ScenePlay* scene = ScenePlay::GetInstance();
    if (!scene) return;
    if (GameControlsDialog* dialog = scene->CurrentGameControlsDialog()) dialog->Open(0);
}

// Turns a finished game into an analysis game and starts its analysis. The steps depend on each
// other: StartAnalyze sets up the game data, StartGame builds the scene from it, and only then can
// the button's handler run, as it refuses a game that is not of type ANALYZE.
rt::Task<> ScenePlay::AnalyseFinishedGame() {
    ScenePlay* scene = GetInstance();
    if (!scene) co_return;
    rt::Handle<ScenePlay> self(scene);
    ChessRules& rules = GameData::GetChessRules();
    const std::vector<int32_t>& times = GameData::GetMoveTimes();
    rt::Task<bool> starting = GameData::StartAnalyze(
        GameData::GetOurColor(), GameData::GetWhiteUser(), GameData::GetBlackUser(), rules.pgn("\n", 0, true),
        GameData::IsPublicGame(), GameData::GetGameUUID(), GameData::GetInitialWhiteTimerSeconds(),
        GameData::GetInitialBlackTimerSeconds(), GameData::GetIncrementTimerSeconds(),
        std::vector<int32_t>(times.begin(), times.end()), GameData::GetStateServer());
    const bool started = co_await starting;
    // The scene may be closed or replaced during a wait. The handle shows whether it still exists,
    // the comparison whether it is still the current one; both are repeated after the second wait,
    // since the first answer says nothing about later.
    if (!started || !self || GetInstance() != self.Get()) co_return;
    rt::Task<> restarting = self->StartGame(false);
    co_await restarting;
    if (!self || GetInstance() != self.Get()) co_return;
    UIInteractionsPlay::BtnAnalyzeGame_OnClick();
}

// ---------------------------------------------------------------- score line

int ScenePlay::ConvertMateScoreToCP(int mateScore) {
    // In 64 bits: a server's huge mate number must not overflow.
    const int64_t m = mateScore;
    // A nearer mate gives a larger number: mate in 1 becomes 31999 * 100 / 208 = 15384, mate in 3
    // becomes 15382, and -3 becomes -15381. Ordinary mates thus lie far beyond the 3000 at which
    // the score bar is full. Zero would fall into the negative branch, so UpdateScoreLine handles
    // it before calling. Even the extreme int inputs give about 2.06 billion in size, which fits
    // the cast.
    const int64_t cp = m > 0 ? (32001 - 2 * m) * 100 / 208 : (-32000 - 2 * m) * 100 / 208;
    return static_cast<int>(cp);
}

// Reduces a PGN to its moves with single spaces, so that texts with different line breaks can be
// compared. Tag lines "[...]" are left out, the rest is split at white space, and a result as the
// last word is dropped: a tag line followed by "1. e4 e5" and "2. Nf3 *" gives "1. e4 e5 2. Nf3".
// Input without moves gives an empty text.
std::string ScenePlay::MoveTextOfPGN(const std::string& pgn) {
    std::istringstream lines(pgn);
    std::string line, joined;
    while (std::getline(lines, line)) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string::npos && line[start] == '[') continue;
        joined += line;
        // Without this space the last word of a line and the first of the next would grow
        // together, as in "e52.".
        joined += ' ';
    }
    std::istringstream words(joined);
    std::vector<std::string> tokens;
    std::string w;
    while (words >> w) tokens.push_back(w);
    if (!tokens.empty()) {
        const std::string& last = tokens.back();
        if (last == "1-0" || last == "0-1" || last == "1/2-1/2" || last == "*") tokens.pop_back();
    }
    std::string out;
    for (const std::string& t : tokens) {
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

std::optional<IOpening> ScenePlay::GetCurrentOpening() {
    const std::optional<std::vector<IOpening>>& openings = GameData::GetUsedOpenings();
    if (!openings || openings->empty()) return std::nullopt;
    ChessRules& rules = GameData::GetChessRules();
    // Past half-move 20 no opening is looked for, which also spares the text comparison with the
    // whole list on later moves.
    if (rules.getHalfMoveNumber() > 20) return std::nullopt;
    // Tags and the result token are no part of a line: compare the move text alone.
    const std::string shown = MoveTextOfPGN(rules.pgn("\n", 0, true));
    std::vector<const IOpening*> longer;
    for (const IOpening& o : *openings) {
        const std::string line = MoveTextOfPGN(o.pgn);
        // An exact match ends the search at once, even if longer lines were already collected.
        // Otherwise a line that continues the shown moves counts as a candidate: "1. e4" fits "1.
        // e4 e5 2. Nf3". Before the first move the shown text is empty and is the start of every
        // line.
        if (line == shown) return o;
        if (line.rfind(shown, 0) == 0) longer.push_back(&o);
    }
    if (longer.empty()) return std::nullopt;
    // The distribution includes both ends, hence size - 1; the test for an empty list above keeps
    // that from wrapping around. With several candidates, two calls for the same position may name
    // different openings.
    std::uniform_int_distribution<size_t> pick(0, longer.size() - 1);
    return *longer[pick(ChessUtils::GetRandomObject())];
}

void ScenePlay::UpdateScoreLine() {
    // Both texts are emptied before the early returns, so a position or game without analysis does
    // not keep the words of the one shown before.
    SetTexts(portrait_txtScore, landscape_txtScore, "");
    SetTexts(portrait_analysisTXTBestMove, landscape_analysisTXTBestMove, "");
    // This shared pointer keeps the analysis alive for the whole method, which the references and
    // pointers into plyLines below rely on.
    const std::shared_ptr<GameAnalysis> analysis = GameData::GetGameAnalysis();
    if (!analysis || GameData::GetGameType() != GameTypes::ANALYZE) return;
    ChessRules& rules = GameData::GetChessRules();
    const bool vr = Game::IsVRPlatform();
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;

    float length = 0;
    {
        // The bar's full length is read two levels above the moving part, since the part itself
        // changes size. Upright bars, in landscape and VR, are measured by height, the portrait
        // one by width. VR uses the portrait objects. A missing object leaves the length at 0.
        rt::SceneObject* bar = (landscape && !vr) ? landscape_analysisWhiteScoreLine.Get() : portrait_analysisWhiteScoreLine.Get();
        rt::SceneObject* parent = bar ? bar->Parent() : nullptr;
        rt::SceneObject* outer = parent ? parent->Parent() : nullptr;
        if (auto* r = outer ? outer->GetComponent<rt::RectTransform>() : nullptr)
            length = static_cast<float>(static_cast<int>(landscape || vr ? r->rect().height : r->rect().width));
    }

    // The analysis has one entry per position, counted from the game's first. If the game begins
    // at half-move 23 and the board shows 26, i is 3: entry 3 scores the shown position, and entry
    // 2 holds the judgement of the move that led to it and the best move in its place.
    const int i = rules.getHalfMoveNumber() - FirstHalfMoveNumber();
    const int cntLines = static_cast<int>(analysis->plyLines.size());
    if (i >= 0 && i < cntLines) {
        const bool whiteToMove = rules.isWhiteTurn();
        // An entry may be empty. Then the score text stays blank and the bar keeps its last size,
        // while the judgement of the last move below can still be shown.
        if (const std::optional<GameAnalysis::PlyLine>& line = analysis->plyLines[i]) {
            int cp = 0;
            std::string scoreText;
            if (line->scoreType == GameAnalysis::PlyLine::SCORE_TYPE_CP) {
                cp = line->score;
                scoreText = ChessUtils::GetLocalizedString("analysis.score.cp", "score: <b>cp {0}</b>", {line->score});
            } else if (line->score == 0) {
                // A mate score of 0 carries no sign, so the side to move decides: it is the one
                // that has been mated. White to move gives -3000, Black to move 3000, the two ends
                // of the bar. No score text is set.
                cp = whiteToMove ? -3000 : 3000;
            } else {
                // Widened before the sign is changed, because the negative of the smallest int
                // does not fit into an int.
                const int64_t absolute = line->score < 0 ? -static_cast<int64_t>(line->score) : line->score;
                scoreText = ChessUtils::GetLocalizedString(
                    line->score > 0 ? "analysis.score.mate.whiteCan" : "analysis.score.mate.blackCan", std::nullopt,
                    {std::to_string(absolute)});
                cp = ConvertMateScoreToCP(line->score);
            }
            SetTexts(portrait_txtScore, landscape_txtScore, scoreText);

            // Maps -3000 to 3000 onto 0 to 1 and cuts off what lies outside. The animated part
            // gets the remaining share: with a length of 400, a score of 0 gives 200, 600 gives
            // 160, and 3000 or a mate for White gives 0.
            float c = (static_cast<float>(cp) + 3000.0f) / 6000.0f;
            c = c < 0 ? 0 : (c > 1 ? 1 : c);
            const float size = length - c * length;
            if (!vr) {
                if (portrait_analysisWhiteScoreLine)
                    Animations::AnimateObject(portrait_analysisWhiteScoreLine.Get(), size, Animations::Property::RECT_WIDTH,
                                              0.4f, nullptr, Animations::SmoothingFunction::LERP);
                if (landscape_analysisWhiteScoreLine)
                    Animations::AnimateObject(landscape_analysisWhiteScoreLine.Get(), size,
                                              Animations::Property::RECT_HEIGHT, 0.4f, nullptr,
                                              Animations::SmoothingFunction::LERP);
            } else if (portrait_analysisWhiteScoreLine) {
                Animations::AnimateObject(portrait_analysisWhiteScoreLine.Get(), size, Animations::Property::RECT_HEIGHT,
                                          0.4f, nullptr, Animations::SmoothingFunction::LERP);
            }
        }

        const std::optional<GameAnalysis::PlyLine>* previous = i > 0 && i - 1 < cntLines ? &analysis->plyLines[i - 1] : nullptr;
        if (previous && previous->has_value()) {
            const GameAnalysis::PlyLine& before = **previous;
            const std::optional<IOpening> opening = GetCurrentOpening();

            // The played move and the best one, asked of the engine in the position before the
            // last move. The engine's lock is held throughout, so a worker jump or a poll
            // result never sees the position taken back.
            std::string playedSan, bestSan;
            std::optional<Move> best;
            // The shape is checked once and guards the cutting below: "e7e8q" gives "e7", "e8" and
            // a queen, while other text gives empty squares. In that case the board is not taken
            // back, and there is neither a hint nor an arrow.
            const bool bestMoveIsText = IsUciMoveText(before.bestMove);
            const std::string from = bestMoveIsText ? before.bestMove.substr(0, 2) : "";
            const std::string to = bestMoveIsText ? before.bestMove.substr(2, 2) : "";
            const std::optional<PieceTypes> promotion = bestMoveIsText ? PromotionOf(before.bestMove) : std::nullopt;
            rules.Lock();
            const std::vector<HistoryEntry> history = rules.getHistory();
            if (!history.empty()) {
                // A copy, so it stays valid when the move is taken back and can be played again to
                // restore the board. Undo and make_move must stay a pair, and no return may come
                // between Lock and ReleaseLock.
                const Move played = history.back().move;
                playedSan = played.san.value_or("");
                if (bestMoveIsText) {
                    rules.undo_move();
                    best = rules.getMove(from, to, promotion, true);
                    rules.make_move(played, true);
                }
            }
            rules.ReleaseLock();
            if (best) bestSan = best->san.value_or("");

            // A known opening takes precedence over the judgement: the colour stays neutral and
            // the text names the opening. A judgement without an entry in the colour table also
            // stays neutral.
            std::string color = NEUTRAL_COLOR;
            if (!opening && before.judgement) {
                const auto it = GameAnalysis::ANALYSIS_MOVE_COLORS.find(*before.judgement);
                if (it != GameAnalysis::ANALYSIS_MOVE_COLORS.end()) color = it->second;
            }
            std::string text;
            if (opening) {
                text = ChessUtils::GetLocalizedString("analysis.judgement.BOOK", std::nullopt, {color, playedSan});
                text += "\n" + rt::RichText::Escape(opening->title);
            } else {
                if (before.judgement)
                    text = ChessUtils::GetLocalizedString(std::string("analysis.judgement.") + JudgementName(*before.judgement),
                                                          std::nullopt, {color, playedSan});
                else
                    text = "<color=" + color + "><b>" + playedSan + "</b></color>";
                // The hint is left out when the player found the best move. The comparison works
                // because both texts come from the engine in the same notation. The arrow further
                // down has no such test and appears in that case too.
                if (best && playedSan != bestSan)
                    text += ChessUtils::GetLocalizedString("analysis.moveIsBest", "\n<b>{0}</b> is best", {bestSan});
            }
            SetTexts(portrait_analysisTXTBestMove, landscape_analysisTXTBestMove, text);

            if (!opening && best) {
                // The arrow shows an alternative for the side that has just moved, so the promoted
                // piece has the opposite colour of the side now to move.
                const int promotionColor = whiteToMove ? ChessRules::BLACK : ChessRules::WHITE;
                rt::Handle<ScenePlay> self(this);
                if (Chessboard* board = GetActiveChessboard())
                    board->AddMoveArrow(from, to, promotion, promotion ? std::optional<int>(promotionColor) : std::nullopt,
                                        [self] {
                                            if (self) self->ShowLineExplorer();
                                        });
                ChromecastAddMoveArrow(from, to);
            }
            if (ChromeCast::isConnected) {
                // The score belongs to the shown position, the judgement and best move to the one
                // before it. An empty entry is sent as an empty score.
                const std::string score = analysis->plyLines[i] ? analysis->plyLines[i]->scoreString : std::string();
                std::optional<int> judgement;
                if (before.judgement) judgement = static_cast<int>(*before.judgement);
                ChromeCast::SendCastMessage(CastMessages::SetMoveAnalysis(whiteToMove, bestSan, playedSan, score, judgement));
            }
        } else if (i == 0 && ChromeCast::isConnected) {
            // At the first position there is no last move to judge, so the receiver is told to
            // drop what it still shows.
            ChromeCast::SendCastMessage(CastMessages::ResetMoveAnalysis());
        }
    }
    RecalculateTopMenuPortraitSizes();
}

void ScenePlay::RecalculateTopMenuPortraitSizes() {
    if (Game::GetDeviceOrientation() != Game::DeviceOrientation::Portrait || Game::IsVRPlatform()) return;
    // Looked up on first use and then kept. If the area is not found the handle stays empty, and
    // the next call tries again.
    if (!topAreaPortrait_) {
        rt::SceneObject* top = uiLayerPortrait2 ? uiLayerPortrait2->Find("Top Area") : nullptr;
        topAreaPortrait_ = top;
        topAreaBackgroundPortrait_ = top ? top->Find("Background") : nullptr;
    }
    // Outer area first, then its background, and all of it twice: the second pass lets the outer
    // area be laid out again after the background has its new size.
    for (int k = 0; k < 2; ++k)
        for (rt::SceneObject* o : {topAreaPortrait_.Get(), topAreaBackgroundPortrait_.Get()})
            if (auto* r = o ? o->GetComponent<rt::RectTransform>() : nullptr) rt::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

// ---------------------------------------------------------------- line explorer

void ScenePlay::ShowLineExplorer() {
    // One explorer at a time (a second click on the arrow while it fades in).
    if (PVLineExplorer::GetOpenedDialog()) return;
    ChessRules& rules = GameData::GetChessRules();
    const std::shared_ptr<GameAnalysis> analysis = GameData::GetGameAnalysis();
    auto refuse = [] {
        PlayViews::ShowStatus(ChessUtils::GetLocalizedString("lineExplorer.notAvailableNow", "Not available during the first move."),
                              PlayViews::STATUS_WHITE, std::nullopt, 3000);
    };
    // The line of the position before the last move, counted from the game's first position (a
    // game from a FEN starts at a later half-move number than 0).
    const int k = rules.getHalfMoveNumber() - FirstHalfMoveNumber() - 1;
    // Uses the same entry as the judgement in UpdateScoreLine: shown half-move 26 in a game that
    // begins at 23 gives k = 2. The separate test for less than 2 also refuses the position after
    // the very first move of a normal game, where k would be a valid 0.
    if (rules.getHalfMoveNumber() < 2 || !analysis || k < 0 || k >= static_cast<int>(analysis->plyLines.size()) ||
        !analysis->plyLines[k]) {
        refuse();
        return;
    }
    const GameAnalysis::PlyLine& line = *analysis->plyLines[k];
    std::string initialFEN;
    rules.Lock();
    const std::vector<HistoryEntry> history = rules.getHistory();
    if (!history.empty()) {
        // Takes the board back one move just to write down the position, then replays the move
        // from this copy. The lock covers the whole detour, so it must not be released in between.
        // Without a history the FEN stays empty and the request is refused below.
        const Move played = history.back().move;
        rules.undo_move();
        initialFEN = rules.generate_fen();
        rules.make_move(played, true);
    }
    rules.ReleaseLock();
    if (initialFEN.empty()) {
        refuse();
        return;
    }
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape && !Game::IsVRPlatform();
    rt::SceneObject* layer = landscape ? uiLayerLandscape2.Get() : uiLayerPortrait2.Get();
    if (!layer) return;
    PVLineExplorer* explorer = PVLineExplorer::Create(layer, landscape);
    explorer->Init();
    const std::string title = ChessUtils::GetLocalizedString("lineExplorer.title", "Line explorer (score: {0})",
                                                             {rt::RichText::Escape(line.scoreString)});
    Chessboard* board = GetActiveChessboard();
    // The explorer starts from the position before the last move, because the line begins with the
    // engine's choice there. It takes over the board's orientation, or puts Black at the top when
    // there is no board.
    explorer->Open(initialFEN, line.pv, title, board ? board->BlackPiecesAreUp() : true);
}

// ---------------------------------------------------------------- cast receiver

void ScenePlay::SendMoveToChromecast(const Move& move) {
    if (!ChromeCast::isConnected) return;
    // Stays empty in a game without timers, so the message carries no times instead of zeros.
    std::optional<CastMessages::Seconds> seconds;
    if (GameData::UsesTimers())
        seconds = CastMessages::Seconds{GameTimer::GetWhiteSecondsRemaining(), GameTimer::GetBlackSecondsRemaining()};
    // "p" stands for no promotion. The test for an empty text below keeps the first letter from
    // being read out of an empty table entry.
    std::string letter = "p";
    if (move.isPromotion()) letter = ChessRules::PieceTypeStrings[static_cast<int>(move.promotion)];
    ChromeCast::SendCastMessage(CastMessages::Move(move.color == ChessRules::WHITE ? 'w' : 'b', move.from, move.to,
                                                   letter.empty() ? 'p' : letter[0], move.flags, seconds));
}

void ScenePlay::ChromecastAddMoveArrow(const std::string& fromLabel, const std::string& toLabel) {
    if (ChromeCast::isConnected) ChromeCast::SendCastMessage(CastMessages::PlaceMoveArrow(fromLabel, toLabel));
}

void ScenePlay::ChromecastRemoveMoveArrows() {
    if (ChromeCast::isConnected) ChromeCast::SendCastMessage(CastMessages::HideMoveArrow());
}
