// Board designs: seven named material sets in a lit and an unlit form, loaded once per process.
#include "core/RemoteConfig.h"
#include "play/Chessboard.h"
#include "runtime/Debug.h"
#include "runtime/PlayerPrefs.h"

namespace {
// The fallback for a design that cannot be found. It is a function-local static, so a reference to
// it stays valid for the rest of the process, even after the caches are cleared.
const Chessboard::BoardDesignMaterials& Empty() {
    static const Chessboard::BoardDesignMaterials empty{};
    return empty;
}
// Bounds both the range checks and the wrap-around below. Indices 0 to 6 go straight into
// designNames, so that table needs at least this many entries.
constexpr int DESIGN_COUNT = 7;
}  // namespace

// Destroys the cached material sets, so a reference obtained earlier from
// GetCurrentBoardDesignMaterials() must not be used afterwards. The next LoadDesign() call loads
// from scratch and counts from zero again.
void Chessboard::ResetDesignCaches() {
    designsMaterialsUnlit.clear();
    designsMaterialsLit.clear();
    cntDesignLoads = 0;
    loadedResourcePaths.clear();
}

void Chessboard::LoadDesign(const std::string& designName) {
    // Both forms must be present to skip the work; a design found in only one map is loaded again
    // for both.
    if (designsMaterialsLit.count(designName) && designsMaterialsUnlit.count(designName)) return;
    ++cntDesignLoads;
    for (const char* set : {"Lit", "Unlit"}) {
        const std::string root = std::string("Materials/Board Designs/") + set + "/";
        auto load = [&](const std::string& path) {
            // Each path is recorded before its load, repeats included. One LoadDesign() call that
            // does the work adds 24 entries: 12 for the lit set and 12 for the unlit one.
            loadedResourcePaths.push_back(path);
            return BoardMaterial::Load(path);
        };
        BoardDesignMaterials m;
        // Piece materials sit directly under the set's folder and are the same for all designs,
        // while the board and square materials below come from the design's own subfolder.
        m.materialBlackPieces = load(root + "Black Pieces");
        m.materialWhitePieces = load(root + "White Pieces");
        m.materialBlackPiecesPromotionHint = load(root + "Black Pieces Promotion Hint");
        m.materialWhitePiecesPromotionHint = load(root + "White Pieces Promotion Hint");
        const std::string design = root + designName + "/";
        m.boardBlackSquaresMaterial = load(design + "Black Squares");
        m.boardWhiteSquaresMaterial = load(design + "White Squares");
        m.boardBorderMaterial = load(design + "Board Border");
        m.squareMaterialChecked = load(design + "Checked Square");
        m.squareMaterialPremove = load(design + "Premove Square");
        m.squareMaterialPossibleMove = load(design + "Possible Move");
        m.squareMaterialLastMove = load(design + "Last Move");
        m.materialHoveredSquare = load(design + "Hovered Square");
        m.cameraBackgroundColor = {142 / 255.0f, 135 / 255.0f, 130 / 255.0f, 0};
        (std::string(set) == "Lit" ? designsMaterialsLit : designsMaterialsUnlit)[designName] = std::move(m);
    }
}

const Chessboard::BoardDesignMaterials& Chessboard::GetCurrentBoardDesignMaterials() const {
    if (currentDesignIndex < 0 || currentDesignIndex >= DESIGN_COUNT) return Empty();
    // The 2D view takes the unlit set in any case; a 3D view takes the lit one unless
    // USE_UNLIT_SHADERS_FOR_3D is on.
    const auto& cache = (boardViewType == BoardViewType::VIEW_2D || USE_UNLIT_SHADERS_FOR_3D) ? designsMaterialsUnlit
                                                                                              : designsMaterialsLit;
    auto it = cache.find(designNames[currentDesignIndex]);
    return it == cache.end() ? Empty() : it->second;
}

// A valid index is applied for now without being saved. No index, or one out of range, steps to
// the next design and saves it: 3 becomes 4, and 6 wraps to 0.
void Chessboard::ChangeDesign(std::optional<int> designIndex) {
    if (designIndex && *designIndex >= 0 && *designIndex < DESIGN_COUNT) {
        currentDesignIndex = *designIndex;
    } else {
        currentDesignIndex = currentDesignIndex + 1 >= DESIGN_COUNT || currentDesignIndex < 0 ? 0 : currentDesignIndex + 1;
        rt::PlayerPrefs::SetInt("lastUsedBoardDesignIndex", currentDesignIndex);
        rt::PlayerPrefs::Save();
    }
    const std::string& name = designNames[currentDesignIndex];
    // Must run before the lookup below, which would otherwise return the empty set and give the
    // squares its default materials.
    if (!designsMaterialsLit.count(name) || !designsMaterialsUnlit.count(name)) LoadDesign(name);
    const BoardDesignMaterials& m = GetCurrentBoardDesignMaterials();
    for (auto& square : squares)
        if (square)
            square->SetOriginalMaterial(square->IsWhiteSquare() ? m.boardWhiteSquaresMaterial : m.boardBlackSquaresMaterial);
}

// A saved index wins over the remote default, and the 2D and 3D views share the one saved key. The
// range check covers both sources: a saved 9 logs a warning and yields 2 in 2D or 6 in 3D, while
// the preference itself keeps its value.
int Chessboard::InitialDesignIndex(BoardViewType viewType) {
    const bool flat = viewType == BoardViewType::VIEW_2D;
    const int builtIn = flat ? 2 : 6;
    int index = rt::PlayerPrefs::HasKey("lastUsedBoardDesignIndex")
                    ? rt::PlayerPrefs::GetInt("lastUsedBoardDesignIndex", builtIn)
                    : (flat ? RemoteConfig::Get_lastUsedBoardDesignIndexDefaultValue()
                            : RemoteConfig::Get_lastUsed3DBoardDesignIndexDefaultValue());
    if (index < 0 || index >= DESIGN_COUNT) {
        rt::Debug::LogWarning("Chessboard: board design index " + std::to_string(index) +
                              " is out of range, using " + std::to_string(builtIn));
        index = builtIn;
    }
    return index;
}

// The order matters: the index picks the design to load, and the delegate is added before
// MakeInteractable(), which is told whether there is a click handler at all.
void Chessboard::InitCommon(OnSquareClickedDelegate delegate, BoardViewType viewType) {
    GetSceneObject()->SetActive(true);
    boardViewType = viewType;
    currentDesignIndex = InitialDesignIndex(viewType);
    LoadDesign(designNames[currentDesignIndex]);
    onSquareClicked += delegate;
    MakeInteractable(static_cast<bool>(onSquareClicked));
}
