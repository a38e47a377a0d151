// Anchors the game library while its folders are still being filled.
namespace game_library { int linked = 1; }
