// Placeholder translation unit until the rules engine lands.
namespace chess_library { int linked = 1; }
