// The scenes' ambient sound, and the developer overlay's two labels.
//
// EnvironmentAudio: looping wind and birds that fade in as a scene starts and, in about one app
// run in 49, a wolf howl sequence a few minutes into a scene (at most once per process).
// DebugState: "PROD" or "DEV", the configuration document in use. FPSCounter: a smoothed frame rate.
#pragma once

#include "runtime/Component.h"
#include "runtime/Object.h"
#include "runtime/Routine.h"

namespace rt {
class AudioSource;
class Label;
class SceneObject;
}  // namespace rt

class EnvironmentAudio : public rt::Behaviour {
public:
    // An "Environment Audio" object under the scene's roots with the five sources and their
    // clips, made in code. Both scenes call it as they build themselves.
    static EnvironmentAudio* AddToScene();

    static void OncePerAppRunInit();
    // From 0 to the source's volume over fadeTime seconds of frame time, then playing at that volume.
    static rt::Routine FadeIn(rt::Handle<rt::AudioSource> audioSource, float fadeTime);

    rt::Handle<rt::AudioSource> wind, birds, wolf1, wolf2, wolfPack;
    float cntSecondsIntoTheGame = 0;
    int playWolvesAfterXSeconds = 120;

    static inline bool shouldPlayWolvesThisRun = false;
    static inline bool playedWolvesThisRun = false;
    static inline bool initialized = false;
    // A fresh process (tests).
    static void ResetRun();

    void Start() override;
    void FixedUpdate() override;

private:
    void PlayWolves();
};

class DebugState : public rt::Behaviour {
public:
    rt::Handle<rt::Label> txtComponent;
    bool prevUsesProdValue = true;

    void Start() override;
    void Update() override;
};

class FPSCounter : public rt::Behaviour {
public:
    float deltaTime = 0;
    float displayedFPS = 0;
    rt::Handle<rt::Label> fpsText;

    void Start() override;
    void Update() override;
};
