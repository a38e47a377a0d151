// FEN set-up, make/unmake, incremental hashing and move text of the native engine's position.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "engine/MoveGen.h"
#include "engine/Position.h"

using namespace engine;
using enginetest::FromFen;
using enginetest::Parse;

namespace {

int Sq(const char* name) { return (name[0] - 'a') + 8 * (name[1] - '1'); }

// Every piece set agrees with the type board, the occupancy sets and the king squares.
void ExpectConsistent(const EnginePosition& pos) {
  Bitboard occ[2] = {0, 0};
  for (int sq = 0; sq < 64; ++sq) {
    int found = 0;
    for (int c = 0; c < 2; ++c)
      for (int t = 0; t < 6; ++t)
        if (pos.pieces[c][t] & SquareBit(sq)) {
          ++found;
          EXPECT_EQ(pos.typeBoard[sq], t) << "square " << sq;
          occ[c] |= SquareBit(sq);
        }
    EXPECT_LE(found, 1) << "square " << sq;
    if (!found) {
      EXPECT_EQ(pos.typeBoard[sq], NO_PIECE) << "square " << sq;
    }
  }
  EXPECT_EQ(pos.occupancy[WHITE], occ[WHITE]);
  EXPECT_EQ(pos.occupancy[BLACK], occ[BLACK]);
  EXPECT_EQ(pos.all, occ[WHITE] | occ[BLACK]);
  EXPECT_EQ(pos.hash, FullHashKey(pos));
}

}  // namespace

TEST(EnginePositionTest, StartPositionFromFen) {
  auto pos = FromFen(START_FEN);
  EXPECT_EQ(pos->side, WHITE);
  EXPECT_EQ(pos->castling, SquareBit(0) | SquareBit(7) | SquareBit(56) | SquareBit(63));
  EXPECT_EQ(pos->enPassant, 0u);
  EXPECT_EQ(pos->kingSquare[WHITE], Sq("e1"));
  EXPECT_EQ(pos->kingSquare[BLACK], Sq("e8"));
  EXPECT_EQ(pos->pieces[WHITE][PAWN], 0x000000000000FF00ULL);
  EXPECT_EQ(pos->pieces[BLACK][KNIGHT], SquareBit(Sq("b8")) | SquareBit(Sq("g8")));
  EXPECT_EQ(pos->typeBoard[Sq("d1")], QUEEN);
  EXPECT_EQ(pos->typeBoard[Sq("e4")], NO_PIECE);
  ExpectConsistent(*pos);
}

TEST(EnginePositionTest, ConsumedLengthEndsAfterTheMoveNumber) {
  const std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 12 40";
  auto pos = FromFen(START_FEN);
  EXPECT_EQ(SetFromFen(*pos, (fen + " moves e8g8").c_str()), fen.size());
  EXPECT_EQ(pos->side, BLACK);
  EXPECT_EQ(pos->castling, SquareBit(Sq("h1")) | SquareBit(Sq("a8")));
}

TEST(EnginePositionTest, ClocksDoNotChangeTheRecord) {
  auto a = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  auto b = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 37 112");
  EXPECT_EQ(std::memcmp(a.get(), b.get(), sizeof(EnginePosition)), 0);
  EXPECT_EQ(a->enPassant, SquareBit(Sq("d6")));
}

TEST(EnginePositionTest, MalformedFenStaysOnTheBoard) {
  // Overlong ranks, runaway slashes, digits past the edge, truncated fields and odd letters: the
  // reader must stay inside the record and the text, and leave a consistent position.
  const char* cases[] = {
      "",
      "rnbqkbnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr w KQkq - 0 1",
      "////////////////////////////////////////////////////////////////////////////k w - - 0 1",
      "99999999999/8/8/8/8/8/8/K7 w",
      "8/8/8/8/8/8/8/8",
      "4k3/8/8/8/8/8/8/4K3 w KQkq e9 x",
      "4k3/8/8/8/8/8/8/4K3 w - e3 - -",
      "zzzzzzzz/xxxxxxxx/8/8/8/8/8/KKKKKKKK b Q",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
  };
  for (const char* fen : cases) {
    SCOPED_TRACE(fen);
    auto pos = FromFen(fen);
    EXPECT_LE(SetFromFen(*pos, fen), std::strlen(fen));
    ExpectConsistent(*pos);
    EngineMove moves[MAX_MOVES];
    EXPECT_LE(GenerateCaptures(*pos, moves), MAX_MOVES);
    EXPECT_LE(GenerateQuietMoves(*pos, moves), MAX_MOVES);
  }
}

TEST(EnginePositionTest, RightsAndEnPassantWithoutTheirPiecesAreDropped) {
  // No rook on h1 and the black king off e8; e3 names no double step (no white pawn on e4).
  auto pos = FromFen("3k3r/8/8/8/8/8/8/R3K3 b KQk e3 0 1");
  EXPECT_EQ(pos->castling, SquareBit(Sq("a1")));
  EXPECT_EQ(pos->enPassant, 0u);
  // A colour with a second king keeps no rights, whichever king stands at home.
  EXPECT_EQ(FromFen("r3k3/8/8/8/8/8/8/K3k3 b q - 0 1")->castling, 0u);
  EXPECT_EQ(FromFen("r3k3/8/8/8/8/8/8/R3K2K w Qq - 0 1")->castling, SquareBit(Sq("a8")));
}

TEST(EnginePositionTest, MakeAndUnmakeRestoreTheRecordExactly) {
  struct Case {
    const char* name;
    const char* fen;
    const char* move;
  };
  const Case cases[] = {
      {"double step", START_FEN, "e2e4"},
      {"king-side castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1"},
      {"queen-side castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8"},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6"},
      {"capture promotion", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8n"},
      {"rook takes rook on its corner", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pos = FromFen(c.fen);
    auto before = std::make_unique<EnginePosition>(*pos);
    const EngineMove m = Parse(*pos, c.move);
    MakeMove(*pos, m, 3);
    ExpectConsistent(*pos);
    EXPECT_EQ(pos->keyCount, 1);
    UnmakeMove(*pos, m, 3);
    // The saved slots of ply 3 are written by the make and stay; the rest must match byte for byte.
    std::memcpy(before->savedCastling, pos->savedCastling, sizeof pos->savedCastling);
    std::memcpy(before->savedEnPassant, pos->savedEnPassant, sizeof pos->savedEnPassant);
    std::memcpy(before->savedHash, pos->savedHash, sizeof pos->savedHash);
    std::memcpy(before->savedLastCapture, pos->savedLastCapture, sizeof pos->savedLastCapture);
    before->keyHistory[0] = pos->keyHistory[0];
    EXPECT_EQ(std::memcmp(before.get(), pos.get(), sizeof(EnginePosition)), 0);
  }
}

TEST(EnginePositionTest, MoveEffects) {
  auto pos = FromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  MakeMove(*pos, Parse(*pos, "e1g1"), 0);
  EXPECT_EQ(pos->typeBoard[Sq("f1")], ROOK);
  EXPECT_EQ(pos->typeBoard[Sq("h1")], NO_PIECE);
  EXPECT_EQ(pos->castling, SquareBit(Sq("a8")) | SquareBit(Sq("h8")));
  MakeMove(*pos, Parse(*pos, "h8h1"), 1);  // takes nothing: h1 is empty now
  EXPECT_EQ(pos->castling, SquareBit(Sq("a8")));

  auto start = FromFen(START_FEN);
  MakeMove(*start, Parse(*start, "e2e4"), 0);
  // The en-passant square is set even though no black pawn can take.
  EXPECT_EQ(start->enPassant, SquareBit(Sq("e3")));
  EXPECT_EQ(start->hash, FullHashKey(*start));

  auto ep = FromFen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  MakeMove(*ep, Parse(*ep, "e5d6"), 0);
  EXPECT_EQ(ep->typeBoard[Sq("d5")], NO_PIECE);
  EXPECT_EQ(ep->pieces[BLACK][PAWN], 0u);
  EXPECT_EQ(ep->lastCaptureIndex, 0);
}

TEST(EnginePositionTest, HashFollowsLongGamesWithEverySpecialMove) {
  // Walks the first legal move chosen by a fixed rule through many plies of several positions
  // (castling, en passant and promotions occur) and compares the incremental key each time.
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
  };
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    auto pos = FromFen(fen);
    uint32_t pick = 12345;
    for (int ply = 0; ply < 120; ++ply) {
      const std::vector<EngineMove> legal = enginetest::LegalMoves(*pos);
      if (legal.empty()) break;
      pick = pick * 1103515245u + 12345u;
      MakeMove(*pos, legal[(pick >> 16) % legal.size()], 0);
      ASSERT_EQ(pos->hash, FullHashKey(*pos)) << "ply " << ply;
      ExpectConsistent(*pos);
    }
  }
}

TEST(EnginePositionTest, MoveText) {
  auto pos = FromFen("4k3/4P3/8/8/8/8/8/4K3 w - - 0 1");
  struct Case {
    const char* text;
    int promotion;
    const char* written;
  };
  const Case cases[] = {
      {"e7e8q", QUEEN, "e7e8q"},
      {"e7e8", NO_PIECE, "e7e8"},
      {"e7e8n", KNIGHT, "e7e8n"},
      {"E7E8R", ROOK, "e7e8r"},
      {"e7e8x", PAWN, "e7e8p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const EngineMove m = Parse(*pos, c.text);
    EXPECT_EQ(MovePromotion(m), c.promotion);
    EXPECT_EQ(MoveMoving(m), PAWN);
    EXPECT_EQ(MoveToText(m), c.written);
  }
  EXPECT_EQ(MoveToText(0), "a1a1p");
  EngineMove m;
  EXPECT_FALSE(TextToMove(*pos, "i2i4", m));
  EXPECT_FALSE(TextToMove(*pos, "e2", m));
  EXPECT_FALSE(TextToMove(*pos, "", m));
}

TEST(EnginePositionTest, KeyHistoryBeyondItsSizeKeepsTheNewestKeys) {
  auto pos = FromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  const char* shuffle[] = {"a1a2", "e8d8", "a2a1", "d8e8"};
  for (int i = 0; i < 1000; ++i) {
    EngineMove m;
    ASSERT_TRUE(TextToMove(*pos, shuffle[i % 4], m));
    MakeMove(*pos, m, i % MAX_PLY);
    ASSERT_LE(pos->keyCount, KEY_HISTORY_SIZE);
    ASSERT_EQ(pos->keyHistory[pos->keyCount - 1], pos->hash);
  }
  ExpectConsistent(*pos);
}
