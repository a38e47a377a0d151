// Themed widgets of the dialog layouts.
#include "ui/DialogWidgets.h"

#include "core/ChessUtils_Text.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "ui/Theme.h"

// Polls the selection each frame instead of listening for events, and touches the ring only when
// its state has to change.
void FocusRing::LateUpdate() {
    rt::SceneObject* r = ring.Get();
    if (!r) return;
    const bool show = IsVisible();
    if (r->ActiveSelf() != show) r->SetActive(show);
}

// A destroyed target counts as not visible, and so does one that is still selected but has been
// disabled.
bool FocusRing::IsVisible() const {
    rt::Selectable* s = target.Get();
    return s && s->IsSelected() && s->IsActiveAndEnabled();
}

namespace DialogWidgets {

rt::SceneObject* CreateRect(rt::SceneObject* parent, const std::string& name, rt::Vector2 size) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    rt::RectOf(o)->SetSizeDelta(size);
    return o;
}

rt::SceneObject* CreateStretched(rt::SceneObject* parent, const std::string& name) {
    rt::SceneObject* o = rt::SceneObject::Create(name, parent);
    rt::RectOf(o)->StretchToParent();
    return o;
}

rt::SceneObject* CreateOverlay(rt::SceneObject* parent) {
    rt::SceneObject* o = CreateStretched(parent, "Overlay");
    auto* img = o->AddComponent<rt::Image>();
    img->color = Theme::OVERLAY_DIM;
    auto* b = o->AddComponent<rt::Button>();
    b->targetGraphic = rt::Handle<rt::Graphic>(img);
    // The overlay's look never changes with its state.
    b->colors.highlightedColor = b->colors.pressedColor = b->colors.selectedColor = b->colors.disabledColor =
        Theme::UNTINTED;
    // Keeps arrow-key navigation from landing on the overlay; it answers to clicks only.
    b->navigation.mode = rt::Navigation::Mode::NONE;
    // Starts fully transparent; whoever shows the dialog has to raise the alpha.
    o->AddComponent<rt::CanvasGroup>()->alpha = 0;
    return o;
}

// The label fills its parent and wraps, so the parent's size decides where lines break.
// CreateButton turns wrapping off for its single-line caption.
rt::Label* CreateLabel(rt::SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                       rt::TextAnchor alignment) {
    rt::SceneObject* o = CreateStretched(parent, name);
    auto* l = o->AddComponent<rt::Label>();
    l->SetText(text);
    l->SetFontSize(fontSize);
    l->color = Theme::TEXT;
    l->SetAlignment(alignment);
    l->SetWrap(true);
    return l;
}

// The ring is built once and then only switched on and off. Take a button of 200 by 60 and a ring
// width of 4: the top and bottom edges are 208 by 4 and cover the corners, the left and right ones
// are 4 by 60.
void AddFocusRing(rt::Selectable* selectable) {
    rt::SceneObject* owner = selectable->GetSceneObject();
    rt::SceneObject* ring = CreateStretched(owner, "Focus Ring");
    const float w = Theme::FOCUS_RING_WIDTH;
    struct Edge { rt::Vector2 aMin, aMax, oMin, oMax; };
    // Outside the button's edges, so the ring never hides its label.
    const Edge edges[] = {
        {{0, 1}, {1, 1}, {-w, 0}, {w, w}},    // top
        {{0, 0}, {1, 0}, {-w, -w}, {w, 0}},   // bottom
        {{0, 0}, {0, 1}, {-w, 0}, {0, 0}},    // left
        {{1, 0}, {1, 1}, {0, 0}, {w, 0}},     // right
    };
    for (const Edge& e : edges) {
        rt::SceneObject* edge = rt::SceneObject::Create("Edge", ring);
        rt::RectTransform* r = rt::RectOf(edge);
        r->SetAnchors(e.aMin, e.aMax);
        r->SetOffsetMin(e.oMin);
        r->SetOffsetMax(e.oMax);
        auto* img = edge->AddComponent<rt::Image>();
        img->color = Theme::FOCUS_RING;
        // The edges lie outside the button, so they must not catch clicks meant for what is next
        // to it.
        img->raycastTarget = false;
    }
    // Not part of the owner's layout.
    ring->AddComponent<rt::LayoutElement>()->ignoreLayout = true;
    ring->SetActive(false);
    // Sits on the owner, not on the ring: a component on the ring would stop updating once the
    // ring is inactive and could never show it again.
    auto* fr = owner->AddComponent<FocusRing>();
    fr->target = rt::Handle<rt::Selectable>(selectable);
    fr->ring = ring;
}

rt::Button* CreateButton(rt::SceneObject* parent, const std::string& name, const std::string& text, rt::Vector2 size,
                         bool primary) {
    rt::SceneObject* o = CreateRect(parent, name, size);
    auto* img = o->AddComponent<rt::Image>();
    // The image itself stays untinted, so the state colours below alone decide how the button
    // looks.
    img->color = Theme::UNTINTED;
    auto* b = o->AddComponent<rt::Button>();
    b->targetGraphic = rt::Handle<rt::Graphic>(img);
    b->colors.normalColor = primary ? Theme::ACCENT : Theme::BUTTON;
    // A primary button looks the same at rest, highlighted and selected, so only the focus ring
    // tells that it is the selection.
    b->colors.highlightedColor = primary ? Theme::ACCENT : Theme::BUTTON_HIGHLIGHTED;
    b->colors.selectedColor = primary ? Theme::ACCENT : Theme::BUTTON_HIGHLIGHTED;
    b->colors.pressedColor = primary ? Theme::ACCENT_PRESSED : Theme::BUTTON_PRESSED;
    b->colors.disabledColor = Theme::BUTTON_DISABLED;
    rt::Label* label = CreateLabel(o, "Text", text, Theme::TEXT_BODY);
    label->SetWrap(false);
    if (primary) label->color = Theme::TEXT_ON_ACCENT;
    // Added after the label, which has to remain the button's first child.
    AddFocusRing(b);
    return b;
}

void Place(rt::SceneObject* o, rt::Vector2 anchorMin, rt::Vector2 anchorMax, rt::Vector2 offsetMin, rt::Vector2 offsetMax) {
    auto* r = rt::RectOf(o);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot({0.5f, 0.5f});
    // Offsets are measured from the anchors, so they are set after them; they also replace any
    // size the object was created with.
    r->SetOffsetMin(offsetMin);
    r->SetOffsetMax(offsetMax);
}

std::string Localized(const std::string& key, const char* fallback, const std::vector<rt::FormatArg>& args) {
    return ChessUtils::GetLocalizedString(key, std::string(fallback), args);
}

rt::Button* AddRowButton(rt::SceneObject* row) {
    auto* bg = row->AddComponent<rt::Image>();
    bg->color = Theme::UNTINTED;
    auto* button = row->AddComponent<rt::Button>();
    button->targetGraphic = rt::Handle<rt::Graphic>(bg);
    // Hidden through its tint rather than disabled, so the row still has a graphic across its full
    // area to receive clicks.
    button->colors.normalColor = Theme::INVISIBLE;
    button->colors.highlightedColor = Theme::BUTTON_HIGHLIGHTED;
    button->colors.selectedColor = Theme::BUTTON_HIGHLIGHTED;
    button->colors.pressedColor = Theme::BUTTON_PRESSED;
    AddFocusRing(button);
    return button;
}

rt::SceneObject* CreateSeparator(rt::SceneObject* row) {
    rt::SceneObject* sep = CreateRect(row, "Separator", {0, 0});
    // Stretches between the bottom corners and rises 2 units from them: in a row 400 wide the line
    // is 400 by 2, whatever the row's height.
    Place(sep, {0, 0}, {1, 0}, {0, 0}, {0, 2});
    sep->AddComponent<rt::Image>()->color = Theme::DIVIDER;
    return sep;
}

rt::SceneObject* CreateScrollContent(rt::ScrollRect* scroll, rt::SceneObject* parent) {
    rt::SceneObject* viewport = CreateStretched(parent, "Viewport");
    viewport->AddComponent<rt::RectMask2D>();
    // Draws nothing visible, but gives the viewport a surface to receive input where no row lies
    // under the pointer.
    viewport->AddComponent<rt::Image>()->color = Theme::INVISIBLE;
    rt::SceneObject* content = rt::SceneObject::Create("Content", viewport);
    rt::RectTransform* cr = rt::RectOf(content);
    cr->SetAnchors({0, 1}, {1, 1});
    // Anchored and pivoted at the top, so the content keeps its upper edge and grows downwards as
    // rows are added. With a centred pivot half of the growth would go up out of view.
    cr->SetPivot({0.5f, 1});
    cr->SetSizeDelta({0, 0});
    auto* column = content->AddComponent<rt::VerticalLayoutGroup>();
    // Rows keep their own heights instead of being stretched, and the fitter below sizes the
    // column to their total.
    column->childForceExpandHeight = false;
    content->AddComponent<rt::ContentSizeFitter>()->verticalFit = rt::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    scroll->content = cr;
    scroll->viewport = rt::RectOf(viewport);
    return content;
}

}  // namespace DialogWidgets
