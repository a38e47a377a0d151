// The board view: squares, pieces, square markers, move arrows and a promotion hint, with animated
// moves, move sounds, seven designs and four rotations. It knows the square numbering and the
// rules engine's Move record, nothing more of the rules; whoever owns the board decides what it
// shows. The 2D form draws on the UI canvas (Chessboard2D).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chess/Move.h"
#include "core/Animations.h"
#include "core/ChessUtils_Text.h"
#include "core/GameData_Types.h"
#include "play/BoardMaterial.h"
#include "play/PGNExplorer.h"
#include "play/PieceController.h"
#include "play/SquareController.h"
#include "runtime/Component.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Geometry.h"
#include "runtime/ui/Texture.h"

namespace rt {
class AudioSource;
class CanvasGroup;
}  // namespace rt


class Chessboard : public rt::Behaviour {
public:
    enum class BoardViewType : int32_t { VIEW_2D = 0, VIEW_3D = 1 };
    enum class BoardRotation : int32_t {
        BLACK_TOP_PIECES_FACING_TOP = 0,
        BLACK_TOP_PIECES_FACING_INWARDS = 1,
        WHITE_TOP_PIECES_FACING_TOP = 2,
        WHITE_TOP_PIECES_FACING_INWARDS = 3,
    };

    // A multicast callback with the clicked square's index (0 = a8 .. 63 = h1).
    class OnSquareClickedDelegate {
    public:
        OnSquareClickedDelegate() = default;
        OnSquareClickedDelegate(std::nullptr_t) {}
        template <class F>
            requires std::is_invocable_v<F, int>
        OnSquareClickedDelegate(F fn) {
            fns_.emplace_back(std::move(fn));
        }
        OnSquareClickedDelegate& operator+=(const OnSquareClickedDelegate& other) {
            fns_.insert(fns_.end(), other.fns_.begin(), other.fns_.end());
            return *this;
        }
        explicit operator bool() const { return !fns_.empty(); }
        void operator()(int clickedSquareIndex) const {
            auto snapshot = fns_;
            for (auto& fn : snapshot) fn(clickedSquareIndex);
        }

    private:
        std::vector<std::function<void(int)>> fns_;
    };

    struct BoardDesignMaterials {
        rt::Color cameraBackgroundColor;
        std::shared_ptr<BoardMaterial> boardBlackSquaresMaterial, boardWhiteSquaresMaterial, boardBorderMaterial;
        std::shared_ptr<BoardMaterial> squareMaterialPossibleMove, squareMaterialLastMove, squareMaterialChecked,
            squareMaterialPremove, materialHoveredSquare;
        std::shared_ptr<BoardMaterial> materialBlackPieces, materialWhitePieces, materialBlackPiecesPromotionHint,
            materialWhitePiecesPromotionHint;
    };

    static inline const std::array<std::string, 7> designNames = {"Ugly", "Green", "Wood", "Grey",
                                                                   "Cyan", "Blue", "Redish"};
    static inline std::map<std::string, BoardDesignMaterials> designsMaterialsUnlit;
    static inline std::map<std::string, BoardDesignMaterials> designsMaterialsLit;
    static inline bool USE_UNLIT_SHADERS_FOR_3D = false;
    // How many designs LoadDesign has read from the resources (tests: one load per design).
    static inline int cntDesignLoads = 0;
    // Resource paths LoadDesign asked for, in order (tests).
    static inline std::vector<std::string> loadedResourcePaths;

    // ---- the eight operations each form implements, then the two it extends ----
    virtual void Init(OnSquareClickedDelegate onSquareClicked, Chessboard* copyBoardFrom,
                      std::optional<std::string> initialFEN) = 0;
    virtual PieceController* InstantiatePiece(const std::string& pieceChar, int color, bool isCaptured,
                                              const std::string& targetSquareLabel, bool isPromotionHint) = 0;
    virtual void PositionPiece(PieceController* piece, int squareValue) = 0;
    virtual void SmoothMovePieceTo(PieceController* pieceToMove, int fromSquare, int toSquare,
                                   Animations::Animation::Callback onCompleteCallback) = 0;
    virtual void SetBoardSize() = 0;
    virtual void SetBoardLabels() = 0;
    virtual void SetSquarePosition(SquareController* squareController) = 0;
    virtual void SetPieceSize(PieceController* piece) = 0;
    virtual void RotateBoard(std::optional<BoardRotation> newRotation = std::nullopt);
    virtual void ChangeDesign(std::optional<int> designIndex = std::nullopt);

    // ---- shared behaviour ----
    void DestroyBoard();
    void CopyPropertiesFrom(Chessboard* sourceBoard);
    void RepositionPieces(const std::string& fen);
    void MovePiece(const Move& move, bool instant, ChessUtils::Callback onReady);
    void PlaceLastMoveMarkers(int fromSquareValue, int toSquareValue);
    void RemoveLastMoveMarkers();
    void AddPossibleMoveMarker(int squareValue);
    void RemovePossibleMoveMarkers();
    void AddPremove(int fromSquareValue, int toSquareValue);
    void RemovePremove();
    std::pair<int, int> GetPremove() const { return {premoveFromValue, premoveToValue}; }
    void MarkCheckedKing(const std::string& squareLabel);
    void MarkCheckedKing(PieceColors checkedKingColor);
    void UnmarkCheckedKing();
    void AddMoveArrow(const std::string& squareLabelFrom, const std::string& squareLabelTo,
                      std::optional<PieceTypes> promotedPiece = std::nullopt,
                      std::optional<int> promotedPieceColor = std::nullopt,
                      ChessUtils::Callback onClickCallback = nullptr);
    void RemoveMoveArrows();
    std::optional<PieceColors> GetPieceColor(const std::string& squareLabel) const;
    SquareController* GetSquareController(int squareIndex) const;
    rt::Vector3 GetPositionForSquare(int squareValue) const;
    bool BlackPiecesAreUp() const { return static_cast<int>(boardRotation) < 2; }
    bool IsInteractable() const;
    void MakeInteractable(bool interactable);
    SquareController* GetHoveredSquare() const { return hoveredSquare.Get(); }
    void SetHoveredSquare(SquareController* square) { hoveredSquare = square; }
    PieceController* GetWhiteKing() const { return whiteKing.Get(); }
    PieceController* GetBlackKing() const { return blackKing.Get(); }
    PGNExplorer* GetPGNExplorer() const { return pgnExplorer.Get(); }
    void SetPGNExplorer(PGNExplorer* explorer) { pgnExplorer = explorer; }
    void ResizeBoard();
    static void LoadDesign(const std::string& designName);
    const BoardDesignMaterials& GetCurrentBoardDesignMaterials() const;
    void SetSquaresNavigation();
    int NavigateSquareIndex(int currentSquareIndex, int cntSquaresToMoveHorizontally, int cntSquaresToMoveVertically,
                            bool enableEndlessScroll) const;
    void PostProcessMove(const Move& move, PieceController* pieceToMove, PieceController* capturedPiece,
                         ChessUtils::Callback onReady);
    void PlayRandomPieceMoveSound(float delay, rt::Vector3 squarePosition);
    PieceController* InstantiatePiece2D(const std::string& pieceChar, int color, bool isCaptured,
                                        const std::string& targetSquareLabel);

    // The piece on a square, or null.
    PieceController* GetPiece(const std::string& squareLabel) const;
    bool IsInitialized() const { return initialized; }
    BoardRotation GetBoardRotation() const { return boardRotation; }
    int GetCurrentDesignIndex() const { return currentDesignIndex; }
    // The design index of the stored preference, else of the remote configuration; an index
    // outside the designs gives the built-in default (2 for 2D, 6 for 3D) and a warning.
    static int InitialDesignIndex(BoardViewType viewType);
    // Forgets the design caches and the test counters (tests).
    static void ResetDesignCaches();

    // ---- fields, references set by the board template ----
    int currentDesignIndex = 2;
    rt::Handle<rt::SceneObject> squaresParent, squareOverlaysParent, piecesParent, moveArrowsParent;
    rt::SceneObject::Template moveArrowTemplate;
    rt::Handle<rt::SceneObject> boardLabelsWhiteTopLetters, boardLabelsWhiteTopNumbers, boardLabelsBlackTopLetters,
        boardLabelsBlackTopNumbers;
    std::vector<std::shared_ptr<rt::Sprite>> white2DPieceTextures, black2DPieceTextures;
    rt::SceneObject::Template piece2DTemplate;
    bool fastPieces = false;
    bool enableAudio = true;
    std::vector<rt::Handle<rt::AudioSource>> audioPieceMoves, audioPieceCaptures;
    rt::Handle<rt::AudioSource> lastPlayedPieceMove;
    OnSquareClickedDelegate onSquareClicked;
    BoardViewType boardViewType = BoardViewType::VIEW_2D;
    BoardRotation boardRotation = BoardRotation::BLACK_TOP_PIECES_FACING_TOP;
    std::map<std::string, rt::Handle<PieceController>> board;
    std::vector<rt::Handle<PieceController>> pieces;
    rt::Handle<PieceController> promotionHint;
    rt::Handle<PieceController> whiteKing, blackKing;
    rt::Handle<PGNExplorer> pgnExplorer;
    std::vector<rt::Handle<SquareController>> lastMoveSquares;
    std::vector<rt::Handle<SquareController>> possibleMoveSquares;
    std::vector<rt::Handle<SquareController>> squares;
    rt::Handle<SquareController> hoveredSquare, checkedSquare;
    int premoveFromValue = -1;
    int premoveToValue = -1;
    float squareSize = 0;
    bool initialized = false;
    // The board's control group: all square buttons and arrows at once.
    rt::Handle<rt::CanvasGroup> canvasGroup;

protected:
    // The common steps of Init that come before the form's sizing: design, delegate, view type.
    void InitCommon(OnSquareClickedDelegate delegate, BoardViewType viewType);
    // Square buttons interactable with a click that reaches the board's delegate, or not at all.
    void WireSquareButtons();
    // A move's rook on castling: from and to square values, or none.
    static std::optional<std::pair<int, int>> CastlingRookSquares(const Move& move);
    void RemovePieceFromList(PieceController* piece);
};
