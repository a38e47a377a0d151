// The network-problem tracker of Game: which kinds of trouble are current and how often each was
// reported since it was last fixed.
#include <map>

#include "core/Game.h"

namespace {

std::set<Game::NetworkConnectionProblems> currentNetworkConnectionProblems;
std::map<Game::NetworkConnectionProblems, int> cntTimesConnectionProblemHasBeenReported;

// The remote configuration's "cntTimesNetworkProblemReportedBeforeShowingWarning" default.
constexpr int WARNING_THRESHOLD = 10;

// Where the loaded scene's UpdateNetworkConnectionErrorMessage is told the current set once
// scenes offer it; until then the tracker only counts.
void TellScene() {}

}  // namespace

void Game::OnNetworkConnectionProblemsOccurred(NetworkConnectionProblems problemType) {
    currentNetworkConnectionProblems.insert(problemType);
    if (++cntTimesConnectionProblemHasBeenReported[problemType] > WARNING_THRESHOLD) TellScene();
}

void Game::OnNetworkConnectionProblemsFixed(NetworkConnectionProblems problemType) {
    if (!currentNetworkConnectionProblems.contains(problemType)) return;
    cntTimesConnectionProblemHasBeenReported[problemType] = 0;
    currentNetworkConnectionProblems.erase(problemType);
    TellScene();
}

void Game::ClearNetworkConnectionProblems() {
    currentNetworkConnectionProblems.clear();
    cntTimesConnectionProblemHasBeenReported.clear();
    TellScene();
}

const std::set<Game::NetworkConnectionProblems>& Game::GetCurrentNetworkConnectionProblems() {
    return currentNetworkConnectionProblems;
}

int Game::GetCntTimesConnectionProblemHasBeenReported(NetworkConnectionProblems problemType) {
    auto it = cntTimesConnectionProblemHasBeenReported.find(problemType);
    return it == cntTimesConnectionProblemHasBeenReported.end() ? 0 : it->second;
}
