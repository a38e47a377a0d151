// Ambient sound synthesised in code, and the developer overlay.
#include "core/EnvironmentAudio.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ChessUtils_Position.h"
#include "core/ChessUtils_Text.h"
#include "core/RemoteConfig.h"
#include "runtime/Runtime.h"
#include "runtime/SceneObject.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Label.h"

namespace {

// Generates wind, bird and wolf clips as sample buffers, plays them through five sources in a
// scene, and keeps two overlay labels up to date. AddToScene takes the shared clips, builds a
// source for each and hands the sources to the component. Start gives wind and birds a random loop
// position and fades them in, while FixedUpdate counts towards the wolf sequence. The wolf flags
// are static and outlive a scene, but the countdown belongs to the component and starts again with
// each new one.
constexpr float PI = 3.14159265f;

// The distribution includes both of its bounds, hence the minus one. An empty or reversed range
// returns minInclusive, because the distribution requires its lower bound not to exceed its upper
// one: RandomInt(0, 0) is 0.
int RandomInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(ChessUtils::GetRandomObject());
}

// Low-passed noise whose loudness swells slowly: wind. Fades at both ends so the loop is seamless.
std::shared_ptr<rt::AudioClip> Wind() {
    const int rate = rt::AudioClip::SAMPLE_RATE;
    const size_t n = static_cast<size_t>(8 * rate);
    std::vector<float> s(n);
    // The fixed seed makes the wind come out the same on each run with a given standard library.
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> noise(-1, 1);
    float low = 0, lower = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Two low-pass steps in series: low moves 2% of the way to the new noise sample, then
        // lower moves 5% of the way to low. Both must carry over from sample to sample, or the
        // hiss would return.
        low += (noise(rng) - low) * 0.02f;
        lower += (low - lower) * 0.05f;
        // The swell runs between 0.2 and 1.0. Its period equals the clip's 8 seconds, so it stands
        // at 0.6 at both ends; change the two together.
        const float swell = 0.6f + 0.4f * std::sin(2 * PI * t / 8);
        s[i] = 2.5f * lower * swell;
    }
    // A quarter of a second at each end. At i = 0 the factor is 0 for both the first and the last
    // sample, so the loop joins at silence.
    const size_t fade = static_cast<size_t>(rate / 4);
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / fade;
        s[i] *= k;
        s[n - 1 - i] *= k;
    }
    return std::make_shared<rt::AudioClip>("wind", std::move(s), 1);
}

// Short falling chirps scattered over silence: birds.
std::shared_ptr<rt::AudioClip> Birds() {
    const int rate = rt::AudioClip::SAMPLE_RATE;
    const size_t n = static_cast<size_t>(6 * rate);
    std::vector<float> s(n, 0.0f);
    std::minstd_rand rng(11);
    // The latest start, 5.6 s, plus a 0.09 s chirp ends before the 6 s clip does.
    std::uniform_real_distribution<float> when(0, 5.6f), pitch(2800, 4200);
    for (int chirp = 0; chirp < 9; ++chirp) {
        const size_t start = static_cast<size_t>(when(rng) * rate);
        const float hz = pitch(rng);
        const size_t len = static_cast<size_t>(0.09f * rate);
        float phase = 0;
        for (size_t i = 0; i < len && start + i < n; ++i) {
            const float t = static_cast<float>(i) / len;
            // The pitch drops by up to 30% over the chirp, for example from 3000 Hz towards 2100
            // Hz. Phase is summed step by step, since computing it from the changing pitch and the
            // time would bend the tone wrongly.
            phase += 2 * PI * hz * (1 - 0.3f * t) / rate;
            // Added rather than assigned, so chirps that overlap mix. The half-sine envelope
            // starts and ends near zero, which avoids clicks.
            s[start + i] += 0.2f * std::sin(PI * t) * std::sin(phase);
        }
    }
    return std::make_shared<rt::AudioClip>("birds", std::move(s), 1);
}

// A rising then falling tone with vibrato: one howl; several detuned together make the pack.
std::shared_ptr<rt::AudioClip> Howl(const std::string& name, float baseHz, float seconds, int voices) {
    const int rate = rt::AudioClip::SAMPLE_RATE;
    const size_t n = static_cast<size_t>(seconds * rate);
    std::vector<float> s(n, 0.0f);
    for (int v = 0; v < voices; ++v) {
        // Each further voice is 7% of the base pitch higher and enters 0.35 s later, yet all end
        // together because span shrinks by the delay. In the four-voice pack at 400 Hz, the last
        // voice is based on 484 Hz and enters at 1.05 s.
        const float detune = 1 + 0.07f * v;
        const float delay = 0.35f * v;
        float phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / rate - delay;
            if (t < 0) continue;
            const float span = seconds - delay;
            const float x = t / span;
            if (x >= 1) break;
            // Starts at 0.5, peaks at 1 when x is about 0.31, and is back at 0.5 from x = 0.625
            // on. With a base of 420 Hz the tone goes from 441 Hz up to 546 Hz and back to 441 Hz,
            // before vibrato.
            const float contour = std::sin(PI * std::min(1.0f, x * 1.6f)) * 0.5f + 0.5f;
            const float hz = baseHz * detune * (0.8f + 0.5f * contour) * (1 + 0.01f * std::sin(2 * PI * 5 * t));
            phase += 2 * PI * hz / rate;
            // Dividing by the number of voices keeps their sum within 0.25, however many there
            // are.
            s[i] += 0.25f / voices * std::sin(PI * x) * std::sin(phase);
        }
    }
    return std::make_shared<rt::AudioClip>(name, std::move(s), 1);
}

// Constructing this computes all five clips, sample by sample.
struct Clips {
    std::shared_ptr<rt::AudioClip> wind = Wind(), birds = Birds();
    std::shared_ptr<rt::AudioClip> wolf1 = Howl("wolf1", 420, 2.6f, 1), wolf2 = Howl("wolf2", 380, 2.2f, 1);
    std::shared_ptr<rt::AudioClip> wolfPack = Howl("wolfPack", 400, 4.0f, 4);
};

// The clips are built on the first call and kept for the process, so later scenes reuse the same
// sample data.
const Clips& SharedClips() {
    static const Clips clips;
    return clips;
}

// The volume set here is also the level FadeIn later reads as its target.
rt::AudioSource* AddSource(rt::SceneObject* parent, const char* name, std::shared_ptr<rt::AudioClip> clip,
                           float volume) {
    rt::SceneObject* object = rt::SceneObject::Create(name, parent);
    auto* source = object->AddComponent<rt::AudioSource>();
    source->clip = std::move(clip);
    source->SetVolume(volume);
    return source;
}

}  // namespace

EnvironmentAudio* EnvironmentAudio::AddToScene() {
    const Clips& clips = SharedClips();
    rt::SceneObject* root = rt::SceneObject::Create("Environment Audio");
    // The component last: its Start finds the sources set.
    rt::AudioSource* wind = AddSource(root, "Wind", clips.wind, 0.35f);
    rt::AudioSource* birds = AddSource(root, "Birds", clips.birds, 0.3f);
    rt::AudioSource* wolf1 = AddSource(root, "Wolf 1", clips.wolf1, 0.5f);
    rt::AudioSource* wolf2 = AddSource(root, "Wolf 2", clips.wolf2, 0.5f);
    rt::AudioSource* wolfPack = AddSource(root, "Wolf Pack", clips.wolfPack, 0.5f);
    auto* audio = root->AddComponent<EnvironmentAudio>();
    // The handles are filled in after AddComponent, so they must be set before Start runs; Start
    // skips a source that is missing.
    audio->wind = wind;
    audio->birds = birds;
    audio->wolf1 = wolf1;
    audio->wolf2 = wolf2;
    audio->wolfPack = wolfPack;
    return audio;
}

void EnvironmentAudio::ResetRun() {
    shouldPlayWolvesThisRun = false;
    playedWolvesThisRun = false;
    initialized = false;
}

// Draws afresh whenever it is called; the check that limits it to one draw per process is in
// Start.
void EnvironmentAudio::OncePerAppRunInit() {
    shouldPlayWolvesThisRun = RandomInt(1, 50) == 10;
    initialized = true;
}

void EnvironmentAudio::Start() {
    if (!initialized) OncePerAppRunInit();
    // Between 180 and 599 seconds, drawn anew for each component while the howls are still due.
    if (shouldPlayWolvesThisRun && !playedWolvesThisRun) playWolvesAfterXSeconds = RandomInt(180, 600);
    for (rt::AudioSource* source : {wind.Get(), birds.Get()}) {
        if (!source || !source->clip) continue;
        // Whole seconds only: the 8 s wind starts somewhere from 0 to 7.
        source->SetLoop(true);
        // A clip shorter than a second has no whole second to start at but 0.
        source->SetTime(static_cast<float>(RandomInt(0, static_cast<int>(std::floor(source->clip->length())))));
    }
    if (wind) StartRoutine(FadeIn(wind, 2));
    if (birds) StartRoutine(FadeIn(birds, 2));
}

// The target must be read before the volume is zeroed. A second fade begun during the first would
// take the partial volume as its target.
rt::Routine EnvironmentAudio::FadeIn(rt::Handle<rt::AudioSource> audioSource, float fadeTime) {
    if (!audioSource) co_return;
    const float target = audioSource->volume();
    audioSource->SetVolume(0);
    audioSource->Play();
    // The handle is tested again after each wait, because the source may have gone in the
    // meantime.
    while (audioSource && audioSource->volume() < target) {
        // The step scales with the target, so quiet and loud sources take the same time. For a
        // target of 0.35 over 2 s, a 0.02 s frame adds 0.0035, which makes about 100 frames. A
        // step that would reach the target leaves the loop, and the last line sets the exact
        // value.
        const float next = audioSource->volume() + target * rt::Runtime::DeltaTime() / fadeTime;
        if (next >= target) break;
        audioSource->SetVolume(next);
        co_yield rt::NextFrameWait{};
    }
    if (audioSource) audioSource->SetVolume(target);
}

void EnvironmentAudio::FixedUpdate() {
    if (!shouldPlayWolvesThisRun || playedWolvesThisRun) return;
    cntSecondsIntoTheGame += rt::Runtime::FixedDeltaTime();
    if (cntSecondsIntoTheGame >= static_cast<float>(playWolvesAfterXSeconds)) PlayWolves();
}

void EnvironmentAudio::PlayWolves() {
    playedWolvesThisRun = true;
    const int a = RandomInt(5, 15);
    const int c = RandomInt(5, 15);
    if (wolf1) wolf1->Play();
    const float first = wolf1 && wolf1->clip ? wolf1->clip->length() : 0;
    const float delay2 = first + a * 0.1f;
    if (wolf2) wolf2->PlayDelayed(delay2);
    const float second = wolf2 && wolf2->clip ? wolf2->clip->length() : 0;
    if (wolfPack) wolfPack->PlayDelayed(delay2 + second + c * 0.1f);
}

void DebugState::Start() {
    txtComponent = GetSceneObject()->GetComponent<rt::Label>();
    // Must match the text on the label, since Update only rewrites it when the setting differs
    // from this value.
    prevUsesProdValue = RemoteConfig::GetUsesProdJSON();
    if (txtComponent) txtComponent->SetText(prevUsesProdValue ? "PROD" : "DEV");
}

void DebugState::Update() {
    if (RemoteConfig::GetUsesProdJSON() == prevUsesProdValue) return;
    prevUsesProdValue = RemoteConfig::GetUsesProdJSON();
    if (txtComponent) txtComponent->SetText(prevUsesProdValue ? "PROD" : "DEV");
}

void FPSCounter::Start() { fpsText = GetSceneObject()->GetComponent<rt::Label>(); }

void FPSCounter::Update() {
    // Moves a tenth of the way to the newest frame time: after an average of 16 ms, one 36 ms
    // frame gives 18 ms. Unscaled time keeps the rate independent of the game's time scale.
    deltaTime += (rt::Runtime::UnscaledDeltaTime() - deltaTime) * 0.1f;
    // No frame time yet: there is no rate to show.
    if (deltaTime <= 0) return;
    const float fps = 1.0f / deltaTime;
    // Compared with the last rate shown, not the last one measured, so slow drift still adds up to
    // an update.
    if (ChessUtils::IsEqual(fps, displayedFPS, 2)) return;
    displayedFPS = fps;
    if (fpsText) fpsText->SetText(std::to_string(static_cast<int>(std::ceil(fps))) + " FPS");
}
