// Tells the current scene once, 0.2 s of game time after a burst of size changes of its
// rectangle, that the size of the UI has changed.
#pragma once

#include "runtime/Component.h"
#include "runtime/Routine.h"

class ScreenSizeObserver : public rt::Behaviour {
public:
    static constexpr float DELAY_SECONDS = 0.2f;

    void Awake() override;
    void OnRectTransformDimensionsChange();

private:
    rt::RoutineHandle timer;
};
