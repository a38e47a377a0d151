// A fresh runtime with a 1080 x 1920 screen and one portrait canvas at scale 1, plus helpers that
// act as a person does: click an object by its path, press keys, type.
#pragma once

#include "RuntimeFixture.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UIFactory.h"
#include "runtime/ui/UISystem.h"

namespace rt::test {

class UiFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Screen::Reset();
        EventSystem::Reset();
        Input::Reset();
        InputActions::RemoveAllHandlers();
        TextMeasure::SetCurrent(nullptr);
        canvas = UIFactory::CreateCanvas("Canvas", {1080, 1920});
    }
    void TearDown() override {
        InputActions::RemoveAllHandlers();
        EventSystem::Reset();
        RuntimeFixture::TearDown();
    }

    // The centre of an object on screen, y up, as the pointer reports it.
    static Vector2 CenterOf(SceneObject* o) {
        UISystem::UpdateLayout();
        Vector2 c[4];
        RectOf(o)->GetScreenCorners(c);
        Vector2 mid = (c[0] + c[2]) * 0.5f;
        return {mid.x, static_cast<float>(Screen::height()) - mid.y};
    }
    SceneObject* Find(const char* path) {
        SceneObject* o = canvas->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void Click(const char* path) { InputSystem::ClickAt(CenterOf(Find(path))); }
    static void Tap(KeyCode k) { InputSystem::Tap(k); }

    // Places an object of a size at (x, y) from the canvas's top-left corner.
    static void Place(SceneObject* o, float x, float y, float w, float h) {
        auto* r = RectOf(o);
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        r->SetAnchoredPosition({x, -y});
        r->SetSizeDelta({w, h});
    }

    SceneObject* canvas = nullptr;
};

}  // namespace rt::test
