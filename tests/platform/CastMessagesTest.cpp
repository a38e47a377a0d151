// The cast receiver's messages, byte for byte.
#include "platform/CastMessages.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Pins down the text of the messages for the cast receiver by comparing whole strings, so key
// order, spacing and number format all count. The first test builds its messages while filling a
// table, then compares each one and checks that it is valid JSON. The second goes the other way
// and parses a message back, for names that need escaping or are not valid UTF-8.
TEST(CastMessagesTest, EveryBuilderWritesItsExactText) {
    using CM = CastMessages;
    struct Case {
        const char* name;
        // Already built when the table is filled, so an exception from any builder ends the test
        // before the first comparison.
        std::string text;
        const char* expected;
    };
    // Clock values are written as floating-point numbers, so 600 appears as 600.0 and 599.5 stays
    // as it is. An absent optional drops its whole key instead of writing null, as with
    // secondsRemaining, lastMove and judgement. The whiteDown value is the string "true" or
    // "false", not a JSON boolean, and a receiver that compares it depends on that.
    const Case cases[] = {
        {"main menu", CM::LoadSceneMainMenu(), R"({"type": "loadScene", "scene": "mainMenu" })"},
        {"play", CM::LoadScenePlay(), R"({"type": "loadScene", "scene": "play" })"},
        {"quit", CM::ApplicationQuit(), R"({"type": "applicationQuit" })"},
        {"start with clocks", CM::StartGame(true, CM::Seconds{600, 599.5}),
         R"({"type":"startGame","hasTimers":true,"isWhiteTurn":true,"secondsRemaining":{"white":600.0,"black":599.5}})"},
        {"start without clocks", CM::StartGame(false, std::nullopt),
         R"({"type":"startGame","hasTimers":false,"isWhiteTurn":false})"},
        {"end", CM::EndGame(), R"({"type":"endGame"})"},
        {"move", CM::Move('w', 100, 68, 'p', 8, CM::Seconds{12.25, 30}),
         R"({"type":"move","color":"w","from":100,"to":68,"promotion":"p","flags":8,"secondsRemaining":{"white":12.25,"black":30.0}})"},
        {"promotion without clocks", CM::Move('b', 99, 115, 'q', 16, std::nullopt),
         R"({"type":"move","color":"b","from":99,"to":115,"promotion":"q","flags":16})"},
        {"start position", CM::RepositionPieces("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "", "", std::nullopt),
         R"({"type":"repositionPieces","fen":"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1","capturedPieces":{"white":"","black":""}})"},
        {"after captures", CM::RepositionPieces("8/8/8/8/8/8/8/K6k b - - 0 40", "pq", "n", CM::Squares{"e2", "e4"}),
         R"({"type":"repositionPieces","fen":"8/8/8/8/8/8/8/K6k b - - 0 40","capturedPieces":{"white":"pq","black":"n"},"lastMove":{"from":"e2","to":"e4"}})"},
        {"check white", CM::CheckKing('w'), R"({"type": "checkKing", "color": "w" })"},
        {"check black", CM::CheckKing('b'), R"({"type": "checkKing", "color": "b" })"},
        {"white down", CM::RotateBoard(true), R"({"type": "rotateBoard","whiteDown": "true"})"},
        {"black down", CM::RotateBoard(false), R"({"type": "rotateBoard","whiteDown": "false"})"},
        {"player", CM::SetPlayerData('b', {"Ann", 1500, true, "de", "https://x.test/p.png"}),
         R"({"type":"setPlayerData","color":"b","playerData":{"name":"Ann","rating":1500,"ratingIsProvisional":true,"countryCode":"de","photoURL":"https://x.test/p.png"}})"},
        {"arrow", CM::PlaceMoveArrow("d8", "h4"), R"({"type":"placeMoveArrow","from":"d8","to":"h4"})"},
        {"hide arrow", CM::HideMoveArrow(), R"({"type":"hideMoveArrow"})"},
        {"analysis", CM::SetMoveAnalysis(false, "Qh4#", "g4", "+0.3", 4),
         R"({"type":"setMoveAnalysis","isWhiteTurn":false,"bestMove":{"san":"Qh4#"},"currentMove":{"san":"g4","score":"+0.3","judgement":4}})"},
        {"book move has no judgement", CM::SetMoveAnalysis(true, "e4", "e4", "", std::nullopt),
         R"({"type":"setMoveAnalysis","isWhiteTurn":true,"bestMove":{"san":"e4"},"currentMove":{"san":"e4","score":""}})"},
        {"reset analysis", CM::ResetMoveAnalysis(), R"({"type":"resetMoveAnalysis"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not fatal, so a wrong text is still checked for validity and the remaining rows still
        // run.
        EXPECT_EQ(c.text, c.expected);
        // Every form, literal or written, is JSON a receiver can read.
        EXPECT_TRUE(nlohmann::json::accept(c.text));
    }
}

TEST(CastMessagesTest, ANameWithQuotesAndMarkupStaysOneString) {
    // In memory the name ends in a single backslash. Written unescaped, it would escape the
    // closing quote and break the message.
    const std::string name = "Bo \"the\" <b>Best</b>\\";
    // Parsing throws on broken JSON, so a missing escape fails the test here. The decoded name is
    // then compared, which leaves the builder free in how it escapes the markup.
    auto parsed = nlohmann::json::parse(CastMessages::SetPlayerData('w', {name, 1200, false, "", ""}));
    EXPECT_EQ(parsed["playerData"]["name"], name);
    EXPECT_EQ(parsed["type"], "setPlayerData");
    // Invalid UTF-8 from a server name is replaced, never thrown.
    EXPECT_NO_THROW(CastMessages::SetPlayerData('w', {"\xff\xfe", 0, false, "", ""}));
}

}  // namespace
