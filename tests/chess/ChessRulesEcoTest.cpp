// Every game of the opening classification file installed with pgn-extract, read by load_pgn,
// ends in the position that pgn-extract itself reports for it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ChessTestUtil.h"
#include "ChildProcess.h"

namespace {

constexpr const char* kPgnExtract = "/usr/games/pgn-extract";
constexpr const char* kEcoFile = "/usr/share/pgn-extract/eco.pgn";

// The games of a file: each starts at a tag line that follows move text (or the file start).
std::vector<std::string> SplitGames(const std::string& text) {
    std::vector<std::string> games;
    std::istringstream in(text);
    std::string current;
    bool inMoves = false;
    for (std::string line; std::getline(in, line);) {
        const bool tag = !line.empty() && line[0] == '[';
        if (tag && inMoves) {
            games.push_back(current);
            current.clear();
            inMoves = false;
        }
        if (!tag && line.find_first_not_of(" \t\r") != std::string::npos && !current.empty() &&
            current.find('[') != std::string::npos) {
            inMoves = true;
        }
        current += line + "\n";
    }
    if (!current.empty()) games.push_back(current);
    return games;
}

}  // namespace

TEST(ChessRulesEco, EveryGameEndsWhereThePgnToolSaysItDoes) {
    std::ifstream file(kEcoFile);
    ASSERT_TRUE(file) << kEcoFile << " is missing; install the pgn-extract package";
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::vector<std::string> games = SplitGames(buffer.str());

    // -F adds a comment with the FEN of the final position to every game it writes.
    ChildProcess tool(kPgnExtract, {"-s", "-F", kEcoFile});
    ASSERT_TRUE(tool.Started()) << kPgnExtract << " could not be started; install the pgn-extract package";
    tool.CloseInput();
    const std::string out = tool.ReadAll();
    std::vector<std::string> finalFens;
    for (size_t pos = 0; (pos = out.find("{ \"", pos)) != std::string::npos;) {
        const size_t end = out.find("\" }", pos + 3);
        ASSERT_NE(end, std::string::npos);
        finalFens.push_back(out.substr(pos + 3, end - pos - 3));
        pos = end;
    }
    ASSERT_GT(games.size(), 1000u);
    ASSERT_EQ(games.size(), finalFens.size());

    ChessRules rules;
    for (size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE(games[i]);
        ASSERT_TRUE(rules.load_pgn(games[i]));
        ASSERT_EQ(rules.generate_fen(), finalFens[i]);
        // What is written reads back to the same game.
        ChessRules again;
        ASSERT_TRUE(again.load_pgn(rules.pgn("\n", 80, true)));
        ASSERT_EQ(again.getHistoryAsString(), rules.getHistoryAsString());
    }
}
