/*
 * Adds layout components, colours and child rectangles to scene objects, with the shared sizes and
 * colours taken from Theme. Fix builds on Prefer, while the slider and the panel are made by
 * UIFactory and DialogWidgets and then restyled here. No state is kept between calls: the result
 * lives in the components, and the helpers that create or look up something return it so that the
 * caller can adjust it further.
 */
#include "ui/Widgets.h"

#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

namespace Widgets {

// An element already on the object is reused, so a second call changes the size instead of adding
// another element.
rt::LayoutElement* Prefer(rt::SceneObject* o, float width, float height) {
    auto* e = o->GetComponent<rt::LayoutElement>();
    if (!e) e = o->AddComponent<rt::LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    return e;
}

rt::LayoutElement* Fix(rt::SceneObject* o, float width, float height) {
    rt::LayoutElement* e = Prefer(o, width, height);
    e->flexibleWidth = 0;
    e->flexibleHeight = 0;
    return e;
}

// Unlike Prefer, this adds a new group on each call, so call it once per object.
rt::HorizontalOrVerticalLayoutGroup* LineUp(rt::SceneObject* o, bool row, float spacing, bool expandRow) {
    rt::HorizontalOrVerticalLayoutGroup* group;
    if (row) group = o->AddComponent<rt::HorizontalLayoutGroup>();
    else group = o->AddComponent<rt::VerticalLayoutGroup>();
    group->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    group->childControlWidth = true;
    group->childControlHeight = true;
    // A column ignores expandRow: only a row with the flag set shares out its spare width.
    group->childForceExpandWidth = row && expandRow;
    group->childForceExpandHeight = false;
    group->spacing = spacing;
    return group;
}

void Tint(rt::Selectable* s, rt::Color normal, rt::Color highlighted, rt::Color pressed) {
    s->colors.normalColor = normal;
    s->colors.highlightedColor = highlighted;
    s->colors.selectedColor = highlighted;
    s->colors.pressedColor = pressed;
    s->colors.disabledColor = Theme::BUTTON_DISABLED;
}

// The parts are found by the child names that CreateSlider gives them, so a renamed child there
// breaks the look-ups here.
rt::Slider* LevelSlider(rt::SceneObject* parent, float width, int maxLevel) {
    rt::Slider* slider = rt::UIFactory::CreateSlider(parent, "Level Slider", 1, static_cast<float>(maxLevel), true,
                                                     {width, Theme::SLIDER_HEIGHT});
    rt::SceneObject* o = slider->GetSceneObject();
    for (const char* path : {"Background", "Fill Area"}) {
        auto* r = rt::RectOf(o->Find(path));
        // Anchored from the left to the right edge at half height, so a width delta of 0 means the
        // full width and the height delta is the track's own height.
        r->SetAnchors({0, 0.5f}, {1, 0.5f});
        r->SetSizeDelta({0, Theme::SLIDER_TRACK_HEIGHT});
    }
    o->Find("Background")->GetComponent<rt::Image>()->color = Theme::SLIDER_TRACK;
    o->Find("Fill Area/Fill")->GetComponent<rt::Image>()->color = Theme::ACCENT;
    // Each end is drawn in by half a handle, so a handle centred on either end stays inside the
    // slider; a handle 20 wide would give 10 on each side.
    rt::RectOf(o->Find("Handle Slide Area"))->SetOffsetMin({Theme::SLIDER_HANDLE_SIZE * 0.5f, 0});
    rt::RectOf(o->Find("Handle Slide Area"))->SetOffsetMax({-Theme::SLIDER_HANDLE_SIZE * 0.5f, 0});
    auto* handle = rt::RectOf(o->Find("Handle Slide Area/Handle"));
    // Both anchors meet in one point, so the size delta below is the handle's real size, a square.
    handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->SetSizeDelta({Theme::SLIDER_HANDLE_SIZE, Theme::SLIDER_HANDLE_SIZE});
    slider->colors.normalColor = Theme::TEXT;
    slider->colors.highlightedColor = rt::Color::White();
    slider->colors.selectedColor = Theme::ACCENT;
    slider->colors.pressedColor = Theme::ACCENT_PRESSED;
    slider->colors.disabledColor = Theme::TEXT_DISABLED;
    return slider;
}

rt::SceneObject* ColumnPanel(rt::SceneObject* root, rt::Vector2 size, float extraTop,
                             std::optional<rt::TextAnchor> alignment) {
    rt::SceneObject* bg = DialogWidgets::CreateRect(root, "Background", size);
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    bg->AddComponent<rt::CanvasGroup>();
    auto* v = bg->AddComponent<rt::VerticalLayoutGroup>();
    const float pad = Theme::DIALOG_PADDING;
    v->padding = {pad, pad, pad + extraTop, pad};
    v->spacing = Theme::SPACING_L;
    // Without an alignment the group keeps its own default.
    if (alignment) v->childAlignment = *alignment;
    v->childForceExpandHeight = false;
    // Only the height is fitted: the width stays as given in size, while the height follows the
    // children and the padding.
    bg->AddComponent<rt::ContentSizeFitter>()->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    return bg;
}

}  // namespace Widgets
