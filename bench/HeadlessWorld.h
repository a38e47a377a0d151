// The headless runtime a benchmark's world stands on: the manual clock, a portrait 1080x1920
// screen and the real font's measures when the font loads, so layouts cost what they cost on screen.
#pragma once

#include "core/Animations.h"
#include "runtime/Runtime.h"
#include "runtime/input/EventSystem.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"

#include <memory>
#include <stdexcept>

namespace benchworld {

inline void StartRuntime(const char* dataDir) {
    rt::RuntimeOptions o;
    o.clock = rt::ClockMode::MANUAL;
    o.dataDir = dataDir;
    rt::Runtime::Reset(o);
    rt::Screen::Reset();
    rt::Screen::SetSize(1080, 1920);
    if (rt::FontCache::Get(16, false, false)) rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
}

inline void StopRuntime() {
    rt::EventSystem::Reset();
    rt::Runtime::Shutdown();
    rt::TextMeasure::SetCurrent(nullptr);
}

// 10 ms frames until done holds; a world that never gets there is a broken benchmark.
template <class F>
void RunUntil(F done) {
    for (int i = 0; i < 2000 && !done(); ++i) rt::Runtime::Advance(10);
    if (!done()) throw std::runtime_error("the scene did not get there");
}

// 10 ms frames until no tween runs.
inline void Settle() {
    for (int i = 0; i < 2000 && Animations::CntActiveAnimations() > 0; ++i) rt::Runtime::Advance(10);
}

// One frame: the runtime's step, then drawing into the surface.
inline void Frame(rt::SdlRenderer& renderer) {
    rt::Runtime::Step();
    rt::UISystem::Render(renderer);
    renderer.Present();
}

}  // namespace benchworld
