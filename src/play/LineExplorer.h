// The line explorer: a pop-up with a small board of its own on which the user steps through an
// engine line of the analysis (first, previous, next, last), the line as a one-line move list
// with the current move highlighted. It keeps its own rules engine, so nothing it does touches
// the game. Made fresh for each line; it destroys itself once closed.
#pragma once

#include "chess/Move.h"
#include "runtime/Object.h"
#include "runtime/ui/Geometry.h"
#include "ui/ModalDialog.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Button;
class Label;
class SceneObject;
}  // namespace rt
class ChessRules;
class Chessboard;
class PGNExplorer;

class PVLineExplorer : public ModalDialog {
public:
    rt::Handle<rt::Label> txtTitle;
    rt::Handle<PGNExplorer> pgnExplorer;
    rt::Handle<Chessboard> chessboard;
    rt::Handle<rt::SceneObject> navigationParent;
    rt::Handle<rt::Button> btnNavigationFirst, btnNavigationPrev, btnNavigationNext, btnNavigationLast;
    std::unique_ptr<ChessRules> chessRules;
    std::vector<Move> plies;
    int currentMoveI = 0;
    int initialMoveNumber = 1;

    // Builds one explorer under a play-scene layer (not initialised).
    static PVLineExplorer* Create(rt::SceneObject* layer, bool landscape);
    static PVLineExplorer* GetOpenedDialog();

    PVLineExplorer();
    ~PVLineExplorer() override;

    void Init() override;
    void Open(const std::string& initialFEN, const std::string& pv, const std::string& title, bool blackIsUp);
    // Any thread: reads the line on a fresh engine; what it shows is set on the main thread,
    // and only while this explorer still exists.
    void SetPV(const std::string& initialFEN, const std::string& pv, const std::string& title);
    void GoToPly(int plyI);
    void SetSelectedPly(int plyI);
    void UpdateNavigationButtonsInteractability();
    // The navigate input's value: in landscape (or on a headset) a firm push right or left steps.
    void OnInputActionNavigate_Performed(rt::Vector2 value);

    // What reading a line gives: the engine at the line's start, the valid moves before the first
    // invalid token, and the starting full-move number.
    struct Line {
        std::unique_ptr<ChessRules> rules;
        std::vector<Move> plies;
        int initialMoveNumber = 1;
    };
    static Line ReadLine(const std::string& initialFEN, const std::string& pv);

private:
    void ApplyLine(Line line, const std::string& title);
};
