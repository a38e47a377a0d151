// The play scene's commands. (Seam: only the analysis navigation the move table calls.)
#pragma once

class UIInteractionsPlay {
public:
    // Jumps the analysis view to a ply (1-based; 0 is the starting position).
    static void GoToPly(int plyNum);

    UIInteractionsPlay() = delete;
};
