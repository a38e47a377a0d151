// The network-problem tracker of Game: which kinds of trouble are current and how often each was
// reported since it was last fixed.
#include <map>

#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"

namespace {

std::set<Game::NetworkConnectionProblems> currentNetworkConnectionProblems;
std::map<Game::NetworkConnectionProblems, int> cntTimesConnectionProblemHasBeenReported;

// Only a loaded scene is told; between scenes the counting goes on.
void TellScene() {
    if (ISceneHandler* scene = SceneHandler::GetCurrentScene())
        scene->UpdateNetworkConnectionErrorMessage(currentNetworkConnectionProblems);
}

}  // namespace

void Game::OnNetworkConnectionProblemsOccurred(NetworkConnectionProblems problemType) {
    currentNetworkConnectionProblems.insert(problemType);
    if (++cntTimesConnectionProblemHasBeenReported[problemType] >
        RemoteConfig::Get_cntTimesNetworkProblemReportedBeforeShowingWarning())
        TellScene();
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
