/*
 * Lets the user step through an engine line on a separate board and rules engine. Open prepares
 * the board, has ReadLine parse the line on a worker, then applies the result and plays the first
 * move. Every step goes through GoToPly, which moves the engine, the board, the highlighted move
 * text and the button states together. The state they share is currentMoveI, the number of plies
 * played from the line's start: 0 is the starting position and plies[currentMoveI - 1] is the move
 * last played.
 */
#include "play/LineExplorer.h"

#include "chess/ChessRules.h"
#include "core/Game.h"
#include "platform/Analytics.h"
#include "play/Chessboard.h"
#include "play/Chessboard2D.h"
#include "play/PGNExplorer.h"
#include "play/PlayDialogs_Layout.h"
#include "runtime/Async.h"
#include "runtime/Debug.h"
#include "runtime/Dispatcher.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

#include <sstream>

namespace {

// The explorer that has finished loading its line, if one is open. It is set at the end of the
// loading in Open and reset on closing, so it stays empty while the line is still being read.
rt::Handle<PVLineExplorer> openedDialog;

// Accepts two squares and an optional lower-case promotion letter: "e2e4" and "e7e8q" pass,
// "e7e8k", "e2e9" and "Nf3" do not. It checks the form only; whether the move is legal is left to
// the rules engine.
bool IsUciMoveText(const std::string& t) {
    if (t.size() != 4 && t.size() != 5) return false;
    auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!file(t[0]) || !rank(t[1]) || !file(t[2]) || !rank(t[3])) return false;
    return t.size() == 4 || t[4] == 'q' || t[4] == 'r' || t[4] == 'b' || t[4] == 'n';
}

}  // namespace

// Defined here, where ChessRules is a complete type: the unique_ptr member needs that to destroy
// its engine, and the header only declares the class.
PVLineExplorer::PVLineExplorer() = default;
PVLineExplorer::~PVLineExplorer() = default;

PVLineExplorer* PVLineExplorer::GetOpenedDialog() { return openedDialog.Get(); }

// Only the layout and the handles are set up here. Init has to run before the buttons react, and
// Open before there is a line to show.
PVLineExplorer* PVLineExplorer::Create(rt::SceneObject* layer, bool landscape) {
    using PlayDialogsLayout::PlaceTopLeft;
    const float inner = (landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT) - 2 * Theme::DIALOG_PADDING;
    const float lineH = 90;
    const float navH = Theme::ICON_BUTTON_SIZE;
    const float boardSize = landscape ? 640 : inner;
    // In landscape the board alone sets the height, as the other parts stand beside it; in
    // portrait the move line, the board and the button row are stacked, so their heights and gaps
    // add up.
    const float content = landscape ? boardSize : lineH + Theme::SPACING_S + boardSize + Theme::SPACING_S + navH;
    PlayDialogsLayout::Frame frame =
        PlayDialogsLayout::BuildFrame(layer, "Line Explorer", "", landscape, 0, content);
    auto* dialog = frame.root->AddComponent<PVLineExplorer>();
    PlayDialogsLayout::WireFrame(dialog, frame);
    if (rt::SceneObject* title = frame.background->Find("Title")) {
        dialog->txtTitle = title->GetComponent<rt::Label>();
        if (dialog->txtTitle) dialog->txtTitle->SetFontSize(Theme::TEXT_BODY);
    }

    const float x0 = Theme::DIALOG_PADDING, y0 = frame.contentTop;
    // Portrait: move line above the board, the buttons below it. Landscape: the board on the
    // left, the move line and a 2x2 block of buttons beside it.
    const float columnX = landscape ? x0 + boardSize + Theme::SPACING_M : x0;
    const float columnW = landscape ? inner - boardSize - Theme::SPACING_M : inner;
    rt::SceneObject* line = rt::SceneObject::Create("PGN Explorer", frame.background);
    PlaceTopLeft(line, columnX, y0, columnW, lineH);
    dialog->pgnExplorer = PGNExplorer::Create(line, Theme::TEXT_BODY_SMALL);

    rt::SceneObject* boardParent = rt::SceneObject::Create("Chessboard", frame.background);
    PlaceTopLeft(boardParent, x0, landscape ? y0 : y0 + lineH + Theme::SPACING_S, boardSize, boardSize);
    dialog->chessboard = Chessboard2D::Create(boardParent);

    rt::SceneObject* nav = rt::SceneObject::Create("Navigation", frame.background);
    const float navY = landscape ? y0 + lineH + Theme::SPACING_M : y0 + lineH + Theme::SPACING_S + boardSize + Theme::SPACING_S;
    const float navW = columnW;
    const float navHeight = landscape ? 2 * navH + Theme::SPACING_S : navH;
    PlaceTopLeft(nav, columnX, navY, navW, navHeight);
    dialog->navigationParent = nav;
    const char* names[4] = {"Btn First", "Btn Prev", "Btn Next", "Btn Last"};
    const char* glyphs[4] = {"\xE2\x87\xA4", "\xE2\x86\x90", "\xE2\x86\x92", "\xE2\x87\xA5"};
    rt::Button* buttons[4];
    const int perRow = landscape ? 2 : 4;
    // Takes the gaps off before sharing out the width: 430 wide with gaps of 10 gives four buttons
    // of 100 in one row, or two of 210 in landscape. There k = 2 falls in column 0 of the second
    // row.
    const float bw = (navW - (perRow - 1) * Theme::SPACING_S) / perRow;
    for (int k = 0; k < 4; ++k) {
        buttons[k] = DialogWidgets::CreateButton(nav, names[k], glyphs[k], {bw, navH});
        PlaceTopLeft(buttons[k]->GetSceneObject(), (k % perRow) * (bw + Theme::SPACING_S),
                     (k / perRow) * (navH + Theme::SPACING_S), bw, navH);
        buttons[k]->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    }
    // A second loop, since the links need all four buttons to exist. Left and right wrap around:
    // from the first button (k = 0) left leads to (0 + 3) % 4 = 3, the last one.
    for (int k = 0; k < 4; ++k) {
        buttons[k]->navigation.selectOnLeft = buttons[(k + 3) % 4];
        buttons[k]->navigation.selectOnRight = buttons[(k + 1) % 4];
        buttons[k]->navigation.selectOnUp = frame.close;
    }
    frame.close->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    frame.close->navigation.selectOnDown = buttons[2];
    dialog->btnNavigationFirst = buttons[0];
    dialog->btnNavigationPrev = buttons[1];
    dialog->btnNavigationNext = buttons[2];
    dialog->btnNavigationLast = buttons[3];
    return dialog;
}

// The target ply is worked out at the click, not here, so it follows currentMoveI and the line
// then loaded. Targets may fall outside the line, such as -1 for a step back from the start;
// GoToPly ignores them. The listeners hold a handle rather than a bare pointer and do nothing once
// the explorer is gone.
void PVLineExplorer::Init() {
    ModalDialog::Init();
    rt::Handle<PVLineExplorer> self(this);
    auto wire = [self](rt::Button* b, std::function<int(PVLineExplorer&)> target) {
        if (!b) return;
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self, target] {
            if (self) self->GoToPly(target(*self));
        });
    };
    wire(btnNavigationFirst.Get(), [](PVLineExplorer&) { return 0; });
    wire(btnNavigationPrev.Get(), [](PVLineExplorer& e) { return e.currentMoveI - 1; });
    wire(btnNavigationNext.Get(), [](PVLineExplorer& e) { return e.currentMoveI + 1; });
    wire(btnNavigationLast.Get(), [](PVLineExplorer& e) { return static_cast<int>(e.plies.size()); });
}

// Works on its arguments and a new engine and touches no member of an explorer, which lets Open
// run it on a worker. Moves are played one after another because each token is read in the
// position the earlier ones lead to. An empty pv gives no plies, with the engine at the given
// position.
PVLineExplorer::Line PVLineExplorer::ReadLine(const std::string& initialFEN, const std::string& pv) {
    Line line;
    line.rules = std::make_unique<ChessRules>(initialFEN);
    line.initialMoveNumber = line.rules->getMoveNumber();
    std::istringstream tokens(pv);
    std::string token;
    while (tokens >> token) {
        std::optional<Move> move;
        if (IsUciMoveText(token)) {
            std::optional<PieceTypes> promotion;
            // The fifth letter names the promotion piece, so "e7e8q" looks up "q"; a four-letter
            // move leaves the promotion unset.
            if (token.size() == 5) {
                const auto it = ChessRules::String2PieceTypes.find(std::string(1, token[4]));
                if (it != ChessRules::String2PieceTypes.end()) promotion = it->second;
            }
            move = line.rules->getMove(token.substr(0, 2), token.substr(2, 2), promotion, true);
        }
        if (!move) {
            // The moves before it are valid and stay; the rest of the line is not read.
            rt::Debug::LogError("Invalid move: " + token);
            break;
        }
        const std::optional<HistoryEntry> entry = line.rules->make_move(*move, false);
        if (!entry) {
            rt::Debug::LogError("Invalid move: " + token);
            break;
        }
        line.plies.push_back(*move);
    }
    // The engine stands at the start of the line.
    line.rules->load(initialFEN);
    return line;
}

void PVLineExplorer::SetPV(const std::string& initialFEN, const std::string& pv, const std::string& title) {
    // Line owns its engine through a unique_ptr and cannot be copied; the shared pointer lets the
    // queued function carry it and still be copied itself.
    auto line = std::make_shared<Line>(ReadLine(initialFEN, pv));
    rt::Handle<PVLineExplorer> self(this);
    rt::Dispatcher::Enqueue([self, line, title] {
        // The explorer may have closed and gone while the line was read.
        if (self) self->ApplyLine(std::move(*line), title);
    });
}

// Engine, plies and move number come from one reading and are replaced together. The engine must
// stand at the line's start, to match currentMoveI = 0.
void PVLineExplorer::ApplyLine(Line line, const std::string& title) {
    chessRules = std::move(line.rules);
    plies = std::move(line.plies);
    initialMoveNumber = line.initialMoveNumber;
    currentMoveI = 0;
    if (pgnExplorer) pgnExplorer->SetPlies(initialMoveNumber, plies);
    if (txtTitle) txtTitle->SetText(title);
    UpdateNavigationButtonsInteractability();
}

// The board is made ready before the dialog is shown: silent, not movable by the user, and turned
// to the requested side. The pieces are placed later, once the line has been read.
void PVLineExplorer::Open(const std::string& initialFEN, const std::string& pv, const std::string& title, bool blackIsUp) {
    if (chessboard) {
        chessboard->SetPGNExplorer(pgnExplorer.Get());
        chessboard->Init(nullptr, nullptr, std::nullopt);
        chessboard->ChangeDesign(2);
        chessboard->RotateBoard(blackIsUp ? Chessboard::BoardRotation::BLACK_TOP_PIECES_FACING_TOP
                                          : Chessboard::BoardRotation::WHITE_TOP_PIECES_FACING_TOP);
        chessboard->enableAudio = false;
        chessboard->MakeInteractable(false);
    }
    rt::Handle<PVLineExplorer> self(this);
    Show(
        [self, initialFEN, pv, title]() -> rt::Task<> {
            // The explorer is looked up through its handle here and again after the await, as it
            // may be destroyed while the worker is reading.
            if (!self) co_return;
            // Named, not temporaries of the await: this compiler mishandles those across a suspension.
            auto read = [initialFEN, pv] { return std::make_shared<Line>(ReadLine(initialFEN, pv)); };
            auto reading = rt::RunOnWorker(std::move(read));
            std::shared_ptr<Line> line = co_await reading;
            if (!self) co_return;
            self->ApplyLine(std::move(*line), title);
            if (self->chessboard && self->chessRules) {
                self->chessboard->RemoveLastMoveMarkers();
                self->chessboard->RepositionPieces(self->chessRules->generate_fen());
            }
            // Opens on the position after the first move, which is animated as a single step. With
            // an empty line, ply 1 is out of range and the starting position stays.
            self->GoToPly(1);
            openedDialog = self;
            Analytics::LogEvent("Analysis", "PVLineExplorer::Open()");
        },
        nullptr,
        [self] {
            if (!self) return;
            // Another explorer may have registered itself since; its entry must not be cleared by
            // this one closing.
            if (openedDialog.Get() == self.Get()) openedDialog.Reset();
            rt::SceneObject::Destroy(self->GetSceneObject());
        });
}

// Shows the position after plyI moves, from 0 to plies.size(); anything else, or the ply already
// shown, is ignored. Going back undoes moves on the engine and sets the board afresh from its FEN,
// without animation. Going forward plays the moves one by one on both.
void PVLineExplorer::GoToPly(int plyI) {
    const int count = static_cast<int>(plies.size());
    if (!chessRules || plyI < 0 || plyI > count || plyI == currentMoveI) return;
    Chessboard* board = chessboard.Get();
    if (plyI < currentMoveI) {
        for (int k = currentMoveI; k > plyI; --k) chessRules->undo_move();
        if (board) {
            board->RemoveLastMoveMarkers();
            board->RepositionPieces(chessRules->generate_fen());
        }
        if (plyI == 0) {
            if (pgnExplorer) pgnExplorer->ClearSelectedPly();
        } else {
            // The move that led to the position now shown, so its squares carry the markers: at
            // ply 3 that is plies[2].
            const Move& m = plies[plyI - 1];
            if (board) board->PlaceLastMoveMarkers(m.from, m.to);
            SetSelectedPly(plyI);
        }
        if (board) {
            board->UnmarkCheckedKing();
            // The side to move is the one that can stand in check after a legal move, so its king
            // is marked.
            if (chessRules->in_check()) board->MarkCheckedKing(chessRules->isWhiteTurn() ? PieceColors::WHITE : PieceColors::BLACK);
        }
    } else {
        // A single step is animated; a jump over several plies places its moves instantly.
        const bool instant = plyI - currentMoveI > 1;
        rt::Handle<PVLineExplorer> self(this);
        const int from = currentMoveI;
        // Set before the moves are played because the callbacks below compare it with their own k.
        // From ply 2 to 5 the loop plays plies[2] to plies[4], and only the callback with k = 5
        // passes that test.
        currentMoveI = plyI;
        for (int k = from + 1; k <= plyI; ++k) {
            const std::optional<HistoryEntry> entry = chessRules->make_move(plies[k - 1], true);
            if (!entry) break;
            if (!board) continue;
            board->UnmarkCheckedKing();
            const bool check = chessRules->in_check();
            const PieceColors toMove = chessRules->isWhiteTurn() ? PieceColors::WHITE : PieceColors::BLACK;
            board->MovePiece(entry->move, instant, [self, check, toMove, k] {
                if (!self) return;
                // A step taken while this move still animated has moved on: only the move the
                // explorer still shows marks its king and is highlighted.
                if (self->currentMoveI != k) return;
                if (check && self->chessboard) self->chessboard->MarkCheckedKing(toMove);
                self->SetSelectedPly(k);
            });
        }
    }
    currentMoveI = plyI;
    UpdateNavigationButtonsInteractability();
}

// Turns a ply into the full-move number the move text uses. If White starts at move 10, plies 1,
// 2, 3 give 10, 10, 11; if Black starts there, they give 10, 11, 11, since White's next move
// already opens move 11. The range check also guarantees that plies.front() exists.
void PVLineExplorer::SetSelectedPly(int plyI) {
    if (plyI < 1 || plyI > static_cast<int>(plies.size()) || !pgnExplorer) return;
    const Move& move = plies[plyI - 1];
    const bool startsWhite = plies.front().color == ChessRules::WHITE;
    const int number = startsWhite ? initialMoveNumber + (plyI - 1) / 2 : initialMoveNumber + plyI / 2;
    pgnExplorer->SetSelectedPly(number, move);
}

// While Game::arrowKeyPressed is set, the buttons keep their present state. Otherwise first and
// previous need a move behind, next and last a move ahead; an empty line disables all four.
void PVLineExplorer::UpdateNavigationButtonsInteractability() {
    if (Game::arrowKeyPressed) return;
    const bool back = currentMoveI > 0;
    const bool forward = currentMoveI < static_cast<int>(plies.size());
    for (auto [b, on] : {std::pair{btnNavigationFirst.Get(), back}, std::pair{btnNavigationPrev.Get(), back},
                         std::pair{btnNavigationNext.Get(), forward}, std::pair{btnNavigationLast.Get(), forward}})
        if (b) b->SetInteractable(on);
}

void PVLineExplorer::OnInputActionNavigate_Performed(rt::Vector2 value) {
    const bool landscape = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
    if (!landscape && !Game::IsVRPlatform()) return;
    // Between -0.7 and 0.7 nothing happens. A push goes through the button's own click, so it
    // takes the same path as a tap.
    rt::Button* button = value.x >= 0.7f ? btnNavigationNext.Get() : (value.x <= -0.7f ? btnNavigationPrev.Get() : nullptr);
    if (!button) return;
    button->Select();
    button->RaiseClick();
}
