// A runtime on the manual clock with a canvas, a container and a 2D board in it; frames run the
// tweens as a scene does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "chess/ChessRules.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "play/Chessboard2D.h"
#include "play/PieceSprites.h"
#include "runtime/PlayerPrefs.h"
#include "runtime_ui/UiFixture.h"

class BoardFixture : public rt::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Chessboard::ResetDesignCaches();
        Game::ResetForTests();
    }
    void TearDown() override {
        Animations::CancelAll();
        Game::ResetForTests();
        UiFixture::TearDown();
    }

    // A container of that size at the canvas's top-left corner, offset by (x, y).
    rt::SceneObject* Container(float w, float h, float x = 0, float y = 0) {
        rt::SceneObject* c = rt::UIFactory::CreateObject(canvas, "Container", {w, h});
        Place(c, x, y, w, h);
        return c;
    }
    Chessboard2D* MakeBoard(Chessboard::OnSquareClickedDelegate delegate = nullptr,
                            std::optional<std::string> fen = ChessRules::DEFAULT_FEN, float w = 800, float h = 800) {
        Chessboard2D* b = Chessboard2D::Create(Container(w, h));
        b->Init(std::move(delegate), nullptr, std::move(fen));
        return b;
    }

    void Frame() {
        rt::Runtime::Step();
        Animations::OnFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until the flag is set; the number of frames it took, or -1.
    int FramesUntil(const bool& flag, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            Frame();
            if (flag) return i;
        }
        return -1;
    }

    static Move MoveOf(ChessRules& rules, const std::string& from, const std::string& to,
                       std::optional<PieceTypes> promotion = std::nullopt) {
        auto m = rules.getMove(from, to, promotion, true);
        EXPECT_TRUE(m.has_value()) << from << to;
        return m.value_or(Move{});
    }

    // The board's pieces agree with the rules engine on every square, and `pieces` holds exactly them.
    static void ExpectMatches(Chessboard& board, ChessRules& rules) {
        int onBoard = 0;
        for (const auto& label : ChessRules::SQUARE_LABELS) {
            auto expected = rules.Get(label);
            PieceController* piece = board.GetPiece(label);
            ASSERT_EQ(expected.has_value(), piece != nullptr) << label;
            if (!piece) continue;
            ++onBoard;
            EXPECT_EQ(piece->GetType(), expected->type) << label;
            EXPECT_EQ(static_cast<int>(piece->GetColor()), expected->color) << label;
            EXPECT_EQ(piece->GetSquareLabel(), label);
        }
        int live = 0;
        for (auto& p : board.pieces) {
            ASSERT_TRUE(p) << "a destroyed piece left in the list";
            ASSERT_EQ(board.GetPiece(p->GetSquareLabel()), p.Get()) << p->GetSquareLabel();
            ++live;
        }
        EXPECT_EQ(live, onBoard);
    }
};
