/*
 * Assembles widgets as small object trees: create the object, place its rectangle, add the
 * graphics, then add the control and hand it its parts. Most inner sizes are fractions of the
 * widget's height, so a widget scales with the size it is given. Child names matter as well as
 * handles, since toggles and sliders find their parts by path when a copy is enabled. Labels,
 * fills and masks are placed with anchors and offsets, so they follow their parent when it is
 * resized.
 */
#include "runtime/ui/UIFactory.h"

#include "runtime/ui/Canvas.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Toggle.h"

namespace rt {
namespace {
constexpr Color BUTTON_COLOR{0.93f, 0.93f, 0.93f, 1};
constexpr Color FIELD_COLOR{1, 1, 1, 1};
constexpr Color ACCENT{0.2f, 0.45f, 0.85f, 1};
}  // namespace

SceneObject* UIFactory::CreateCanvas(const std::string& name, Vector2 ref, int sortingOrder, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectOf(o);
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->referenceResolution = ref;
    auto* c = o->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return o;
}

SceneObject* UIFactory::CreateObject(SceneObject* parent, const std::string& name, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectOf(o)->SetSizeDelta(size);
    return o;
}

SceneObject* UIFactory::CreatePanel(SceneObject* parent, const std::string& name, Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectOf(o)->StretchToParent();
    o->AddComponent<Image>()->color = color;
    return o;
}

Label* UIFactory::CreateLabel(SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                              Color color, TextAnchor alignment) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectOf(o)->StretchToParent();
    auto* l = o->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(fontSize);
    l->color = color;
    l->SetAlignment(alignment);
    return l;
}

Button* UIFactory::CreateButton(SceneObject* parent, const std::string& name, const std::string& text, Vector2 size) {
    SceneObject* o = CreateObject(parent, name, size);
    auto* img = o->AddComponent<Image>();
    img->color = BUTTON_COLOR;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = Handle<Graphic>(img);
    // The font follows the height: a 90-high button gets size 36.
    CreateLabel(o, "Text", text, size.y * 0.4f);
    return b;
}

Toggle* UIFactory::CreateToggle(SceneObject* parent, const std::string& name, const std::string& text, Vector2 size) {
    SceneObject* o = CreateObject(parent, name, size);
    // "Background" and the "Checkmark" inside it are the paths Toggle::OnEnable searches; renaming
    // either leaves copies without their parts.
    SceneObject* box = SceneObject::Create("Background", o);
    auto* br = RectOf(box);
    // Both anchors and the pivot sit at the middle of the left edge, so the box is a square as
    // tall as the widget, flush left.
    br->SetAnchors({0, 0.5f}, {0, 0.5f});
    br->SetPivot({0, 0.5f});
    br->SetSizeDelta({size.y, size.y});
    auto* boxImg = box->AddComponent<Image>();
    boxImg->color = FIELD_COLOR;
    SceneObject* check = SceneObject::Create("Checkmark", box);
    auto* cr = RectOf(check);
    cr->StretchToParent();
    // Insets the mark by a fifth of the height on each side: at height 60 that is 12, leaving a
    // 36x36 mark. The maximum offset is negative because it is measured inwards from the top-right
    // corner.
    cr->SetOffsetMin({size.y * 0.2f, size.y * 0.2f});
    cr->SetOffsetMax({-size.y * 0.2f, -size.y * 0.2f});
    auto* checkImg = check->AddComponent<Image>();
    checkImg->color = ACCENT;
    checkImg->raycastTarget = false;
    Label* label = CreateLabel(o, "Label", text, size.y * 0.5f, Color::Black(), TextAnchor::MIDDLE_LEFT);
    // The text starts at 1.3 heights: at height 60 that is 78, a gap of 18 after the box.
    label->GetRectTransform()->SetOffsetMin({size.y * 1.3f, 0});
    label->raycastTarget = true;  // a tap on the text toggles too
    auto* t = o->AddComponent<Toggle>();
    t->targetGraphic = Handle<Graphic>(boxImg);
    t->graphic = Handle<Graphic>(checkImg);
    // The state is already off, so this changes nothing in the value; it makes Set hide the
    // checkmark just assigned.
    t->SetIsOnWithoutNotify(false);
    return t;
}

Slider* UIFactory::CreateSlider(SceneObject* parent, const std::string& name, float min, float max, bool whole,
                                Vector2 size) {
    SceneObject* o = CreateObject(parent, name, size);
    SceneObject* bg = SceneObject::Create("Background", o);
    auto* bgr = RectOf(bg);
    // Covers the middle half of the height, so a 40-high slider has a 20-high track under a
    // full-height handle.
    bgr->SetAnchors({0, 0.25f}, {1, 0.75f});
    bgr->SetSizeDelta({0, 0});
    bg->AddComponent<Image>()->color = {0.8f, 0.8f, 0.8f, 1};
    SceneObject* area = SceneObject::Create("Fill Area", o);
    auto* ar = RectOf(area);
    ar->SetAnchors({0, 0.25f}, {1, 0.75f});
    ar->SetSizeDelta({0, 0});
    SceneObject* fill = SceneObject::Create("Fill", area);
    auto* fr = RectOf(fill);
    // Starts with zero width at the left edge. The slider then moves the right anchor, so the size
    // delta must stay 0 for the fill to end exactly at the value.
    fr->SetAnchors({0, 0}, {0, 1});
    fr->SetSizeDelta({0, 0});
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->color = ACCENT;
    fillImg->raycastTarget = false;
    SceneObject* handleArea = SceneObject::Create("Handle Slide Area", o);
    RectOf(handleArea)->StretchToParent();
    SceneObject* handle = SceneObject::Create("Handle", handleArea);
    auto* hr = RectOf(handle);
    // The x anchors coincide, so the size delta is the handle's real width, equal to the slider's
    // height; vertically it stretches with its parent.
    hr->SetAnchors({0, 0}, {0, 1});
    hr->SetSizeDelta({size.y, 0});
    auto* handleImg = handle->AddComponent<Image>();
    handleImg->color = Color::White();
    auto* s = o->AddComponent<Slider>();
    s->targetGraphic = Handle<Graphic>(handleImg);
    s->fillRect = Handle<RectTransform>(fr);
    s->handleRect = Handle<RectTransform>(hr);
    // Each setter clamps the current value again. For 5..10, setting the minimum while the maximum
    // is still 1 moves the value from 0 to 1, and setting the maximum then moves it to 5.
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetWholeNumbers(whole);
    // The steps above can leave the value inside the range: for -5..5 it is still 0, so it is
    // moved to the minimum here.
    s->SetValueWithoutNotify(min);
    return s;
}

Dropdown* UIFactory::CreateDropdown(SceneObject* parent, const std::string& name,
                                    const std::vector<std::string>& options, Vector2 size) {
    SceneObject* o = CreateObject(parent, name, size);
    auto* d = o->AddComponent<Dropdown>();
    DecorateDropdown(d, options);
    return d;
}

void UIFactory::DecorateDropdown(Dropdown* d, const std::vector<std::string>& options) {
    SceneObject* o = d->GetSceneObject();
    Vector2 size = RectOf(o)->rect().size();
    // Falls back to the size delta when the rectangle has no height yet, since every font size and
    // inset below is derived from it.
    if (size.y <= 0) size = RectOf(o)->sizeDelta();
    auto* img = o->GetComponent<Image>();
    // An image already on the object is reused and recoloured, so a decorated object keeps one
    // background.
    if (!img) img = o->AddComponent<Image>();
    img->color = FIELD_COLOR;
    Label* caption = CreateLabel(o, "Label", "", size.y * 0.45f, Color::Black(), TextAnchor::MIDDLE_LEFT);
    caption->GetRectTransform()->SetOffsetMin({16, 0});
    // Keeps a square column free on the right for the arrow: at 400x70 the caption runs from 16 to
    // 330.
    caption->GetRectTransform()->SetOffsetMax({-size.y, 0});
    Label* arrow = CreateLabel(o, "Arrow", "\xE2\x96\xBC", size.y * 0.4f, Color::Black(), TextAnchor::MIDDLE_CENTER);
    // Pinned to the right edge and stretched vertically, with the pivot on that edge so the
    // arrow's width extends inwards.
    arrow->GetRectTransform()->SetAnchors({1, 0}, {1, 1});
    arrow->GetRectTransform()->SetPivot({1, 0.5f});
    arrow->GetRectTransform()->SetSizeDelta({size.y, 0});
    d->targetGraphic = Handle<Graphic>(img);
    d->captionText = Handle<Label>(caption);
    d->itemHeight = size.y;
    d->itemFontSize = size.y * 0.45f;
    d->AddOptions(options);
    // Must follow captionText and AddOptions, as the caption is refreshed from both.
    d->RefreshShownValue();
}

InputField* UIFactory::CreateInputField(SceneObject* parent, const std::string& name, const std::string& placeholder,
                                        Vector2 size) {
    SceneObject* o = CreateObject(parent, name, size);
    auto* img = o->AddComponent<Image>();
    img->color = FIELD_COLOR;
    SceneObject* area = SceneObject::Create("Text Area", o);
    auto* ar = RectOf(area);
    ar->StretchToParent();
    ar->SetOffsetMin({14, 6});
    ar->SetOffsetMax({-14, -6});
    // The text below does not wrap, so a long line runs past the area and the mask clips it there.
    area->AddComponent<RectMask2D>();
    // The placeholder and the typed text fill the same area with equal font size and alignment, so
    // one appears where the other does.
    Label* ph = CreateLabel(area, "Placeholder", placeholder, size.y * 0.4f, {0.5f, 0.5f, 0.5f, 1},
                            TextAnchor::MIDDLE_LEFT);
    ph->SetFontStyle(false, true);
    ph->SetWrap(false);
    Label* text = CreateLabel(area, "Text", "", size.y * 0.4f, Color::Black(), TextAnchor::MIDDLE_LEFT);
    text->SetWrap(false);
    auto* f = o->AddComponent<InputField>();
    f->targetGraphic = Handle<Graphic>(img);
    f->textComponent = Handle<Label>(text);
    f->placeholder = Handle<Graphic>(ph);
    return f;
}

ScrollRect* UIFactory::CreateScrollView(SceneObject* parent, const std::string& name, Vector2 size, bool vertical,
                                        bool horizontal) {
    SceneObject* o = CreateObject(parent, name, size);
    o->AddComponent<Image>()->color = {1, 1, 1, 0.02f};
    SceneObject* vp = SceneObject::Create("Viewport", o);
    RectOf(vp)->StretchToParent();
    vp->AddComponent<RectMask2D>();
    SceneObject* content = SceneObject::Create("Content", vp);
    auto* cr = RectOf(content);
    // When scrolling only vertically, the content is anchored to both sides with a width delta of
    // 0 and so follows the viewport's width. Otherwise it is anchored at the top-left corner and
    // starts at size.x.
    cr->SetAnchors({0, 1}, {vertical && !horizontal ? 1.0f : 0.0f, 1});
    // With the pivot at the top-left, content that is made larger grows right and down while its
    // first row stays in place.
    cr->SetPivot({0, 1});
    cr->SetSizeDelta({vertical && !horizontal ? 0 : size.x, size.y});
    auto* s = o->AddComponent<ScrollRect>();
    s->viewport = Handle<RectTransform>(RectOf(vp));
    s->content = Handle<RectTransform>(cr);
    s->vertical = vertical;
    s->horizontal = horizontal;
    return s;
}

}  // namespace rt
