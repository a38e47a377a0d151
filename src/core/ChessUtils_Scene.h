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
// Fades a scene's curtain (an object with a fade group) to opaque over `seconds`, then calls done.
// A fade that the tweens refuse (no object, no fade group) would never call back, so it calls
// back at once, logged: the scenes' DropTheCurtain use it, and a game start never waits for ever.
void FadeInCurtain(rt::SceneObject* curtain, float seconds, Callback done);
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
