/*
 * Turns a puzzle record's line of moves into the positions along it, and hands out puzzles for a
 * selected level from a cache filled by the server. A record passes through Complete, which plays
 * the line with the rules engine; GetFenForLevel and GetHintForFen then answer from the resulting
 * positions. GetRandomPuzzle keeps the records that can start at the level and makes the first the
 * current puzzle, which stays cached until MarkCurrentPuzzleSolved removes it. Level, cache and
 * current puzzle are static state, so the level has to be selected before a puzzle is requested.
 */
#include "core/Puzzles.h"

#include "chess/ChessRules.h"
#include "core/ChessUtils_Text.h"
#include "core/DialogService.h"
#include "core/GameRecords_Reader.h"
#include "net/APIv5.h"
#include "platform/Analytics.h"
#include "runtime/Debug.h"

namespace {
// GetFenForLevel gives none below level 1, so at 0 each fetched record would be left out.
int selectedLevel = 0;
std::function<rt::Task<std::optional<Puzzle>>()> source;

// Empty pieces are kept: two blanks in a row give an empty piece, and an empty text gives one.
// ParseMove turns these down, so Complete then reports the line as broken.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        const size_t blank = text.find(' ', at);
        parts.push_back(text.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    return parts;
}
}  // namespace

Puzzle::Puzzle(const APIResponse_Puzzle& record) : APIResponse_Puzzle(record) { Complete(); }

std::optional<Puzzle> Puzzle::FromJSON(const nlohmann::json& json) {
    auto record = APIResponse_Puzzle::FromJSON(json);
    if (!record) return std::nullopt;
    return Puzzle(*record);
}

// Checks the form only: "e2e4" gives from "e2" and to "e4". Whether the move is legal is decided
// in Complete.
std::optional<Puzzle::Hint> Puzzle::ParseMove(const std::string& uci) {
    if (uci.size() != 4 && uci.size() != 5) return std::nullopt;
    Hint hint{uci.substr(0, 2), uci.substr(2, 2), std::nullopt};
    if (ChessRules::getValueForSquareLabel(hint.from) < 0 || ChessRules::getValueForSquareLabel(hint.to) < 0)
        return std::nullopt;
    if (uci.size() == 5) {
        const auto it = ChessRules::String2PieceTypes.find(std::string(1, uci[4]));
        if (it == ChessRules::String2PieceTypes.end()) return std::nullopt;
        hint.promotion = it->second;
    }
    return hint;
}

void Puzzle::Complete() {
    // Set before the early returns, so a broken line counts as completed too and the queries do
    // not recurse again.
    completed_ = true;
    pvArr = SplitAtBlanks(pv);
    fens = {fen};
    firstFenRewritten_.clear();
    if (ChessRules::validate_fen(fen) != 0) {
        rt::Debug::LogError("puzzle is broken!");
        return;
    }
    ChessRules rules(fen);
    // Has to be taken before the first move is made, while the engine still holds the start
    // position.
    firstFenRewritten_ = rules.generate_fen();
    for (const std::string& text : pvArr) {
        const std::optional<Hint> move = ParseMove(text);
        const std::optional<Move> legal =
            move ? rules.getMove(move->from, move->to, move->promotion, false) : std::nullopt;
        if (!legal || !rules.make_move(*legal, false)) {
            rt::Debug::LogError("puzzle is broken!");
            return;
        }
        fens.push_back(rules.generate_fen());
    }
}

std::optional<std::string> Puzzle::GetFenForLevel(int level) const {
    if (!completed_) {
        Puzzle copy(*this);
        copy.Complete();
        return copy.GetFenForLevel(level);
    }
    const int played = static_cast<int>(fens.size()) - 1;
    // Counts back from the end, two moves per level. With 5 moves played, level 2 starts at
    // fens[1]; level 3 would need 6 moves and gives none. The test also keeps the index below from
    // going negative.
    if (level < 1 || played < 2 * level) return std::nullopt;
    return fens[static_cast<size_t>(played - 2 * level)];
}

std::optional<Puzzle::Hint> Puzzle::GetHintForFen(const std::string& fenToHint) const {
    if (!completed_) {
        Puzzle copy(*this);
        copy.Complete();
        return copy.GetHintForFen(fenToHint);
    }
    // Searches from the end, so the later entry wins if a position's text occurs twice.
    for (size_t i = fens.size(); i-- > 0;) {
        const bool same = fens[i] == fenToHint || (i == 0 && !firstFenRewritten_.empty() && firstFenRewritten_ == fenToHint);
        if (!same) continue;
        // The position after the last move has no move to hint: with 5 moves, fens[5] has no
        // pvArr[5].
        if (i >= pvArr.size()) return std::nullopt;
        return ParseMove(pvArr[i]);
    }
    return std::nullopt;
}

void Puzzles::SetSelectedLevel(int newSelectedLevel) {
    if (newSelectedLevel == selectedLevel) return;
    availablePuzzles.clear();
    selectedLevel = newSelectedLevel;
}

int Puzzles::GetSelectedLevel() { return selectedLevel; }

rt::Task<std::optional<Puzzle>> Puzzles::GetRandomPuzzle() {
    // A scripted answer is returned as it is; neither the cache nor currentPuzzle changes.
    if (source) co_return co_await source();
    if (!availablePuzzles.empty()) {
        currentPuzzle = availablePuzzles.front();
        co_return currentPuzzle;
    }
    const int level = selectedLevel;
    const auto reply = co_await APIv5::GetPuzzles(level);
    using Codes = APIv5::ApiResponse_Codes_Puzzles;
    if (!reply || reply->code == Codes::USER_NOT_PRESENT || reply->code == Codes::TEMPORARY_UNAVAILABLE) {
        DialogService::ShowMessage(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt));
        co_return std::nullopt;
    }
    std::vector<Puzzle> usable;
    for (const APIResponse_Puzzle& record : reply->puzzles) {
        Puzzle puzzle(record);
        // A line that cannot start at this level would start before its first position.
        if (!puzzle.GetFenForLevel(level)) {
            rt::Debug::LogError("Puzzles: puzzle " + std::to_string(puzzle.id) + " cannot start at level " +
                                std::to_string(level) + ", left out");
            continue;
        }
        usable.push_back(std::move(puzzle));
    }
    // Replies with another code and no usable puzzle reach the plain return further down without
    // this message.
    if (reply->code == Codes::OK && usable.empty()) {
        DialogService::ShowMessage(
            ChessUtils::GetLocalizedString("general.errors.unknownRetry", std::nullopt));
        co_return std::nullopt;
    }
    // The level may have changed while the reply was on its way: cache only for the level asked.
    if (level == selectedLevel) availablePuzzles = usable;
    if (usable.empty()) co_return std::nullopt;
    currentPuzzle = usable.front();
    co_return currentPuzzle;
}

void Puzzles::MarkCurrentPuzzleSolved() {
    if (currentPuzzle) {
        const int32_t id = currentPuzzle->id;
        for (auto it = availablePuzzles.begin(); it != availablePuzzles.end(); ++it) {
            if (it->id != id) continue;
            // Erasing invalidates the iterator, so the loop must end with the break below.
            availablePuzzles.erase(it);
            APIv5::MarkPuzzleSolved(id).Detach();
            break;
        }
    }
    Analytics::LogEvent("Puzzles", "solved, lvl " + std::to_string(selectedLevel));
}

void Puzzles::SetRandomPuzzleSourceForTests(std::function<rt::Task<std::optional<Puzzle>>()> s) {
    source = std::move(s);
}

void Puzzles::ResetForTests() {
    selectedLevel = 0;
    availablePuzzles.clear();
    currentPuzzle.reset();
    source = {};
}
