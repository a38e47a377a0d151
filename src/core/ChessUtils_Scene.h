// ChessUtils: the way into a game (loading the play scene, or restarting the open one) and the
// two deferred-call helpers that scene objects run through the routine runner.
#pragma once

#include "core/ChessUtils_Text.h"
#include "runtime/Routine.h"

namespace rt {
class SceneObject;
}

namespace ChessUtils {

// After a GameData start operation: from the main menu loads "Play" ("PlayXR" on VR) and starts
// the game once the new scene has started; in the open play scene starts it there. With the
// curtain, the loaded scene's overlay fades in first. Dropped while a load is under way. Main
// thread only.
void LoadScenePlay(bool dropTheCurtain);
// True from an accepted LoadScenePlay until the game has started in the play scene, or the
// start has failed.
bool IsLoadingScenePlay();

// A routine that calls task once, after seconds of game time (the time scale applies). Start it
// on a scene object; it ends without calling task when that object is deactivated or destroyed.
rt::Routine ExecuteAfterTime(float seconds, Callback task);

// Calls callback on context after numberOfFrames frames: the constructor starts the routine.
class InvokeAfterFrames : public rt::WaitInstruction {
public:
    InvokeAfterFrames(rt::SceneObject* context, Callback callback, int numberOfFrames);
    InvokeAfterFrames(const InvokeAfterFrames&) = default;
    // Waiting while the current frame number is below the target.
    bool KeepWaiting() override;

    int m_TargetFrameCount = 0;
};

}  // namespace ChessUtils
