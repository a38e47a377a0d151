#include "ui/SetupWidgets.h"

#include "core/ChessUtils_Text.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/GameConfigButtons.h"
#include "ui/Theme.h"

namespace SetupWidgets {

rt::LayoutElement* Prefer(rt::SceneObject* o, float width, float height) {
    auto* e = o->GetComponent<rt::LayoutElement>();
    if (!e) e = o->AddComponent<rt::LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    e->flexibleWidth = 0;
    e->flexibleHeight = 0;
    return e;
}

rt::HorizontalOrVerticalLayoutGroup* LineUp(rt::SceneObject* o, bool row, float spacing) {
    rt::HorizontalOrVerticalLayoutGroup* group;
    if (row) group = o->AddComponent<rt::HorizontalLayoutGroup>();
    else group = o->AddComponent<rt::VerticalLayoutGroup>();
    group->childAlignment = rt::TextAnchor::MIDDLE_CENTER;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = spacing;
    return group;
}

rt::SceneObject* Card(rt::SceneObject* parent, const std::string& name, float width) {
    rt::SceneObject* card = rt::UIFactory::CreateObject(parent, name, {width, 0});
    auto* image = card->AddComponent<rt::Image>();
    image->color = Theme::SURFACE;
    image->raycastTarget = false;
    auto* group = LineUp(card, false, Theme::SETUP_ROW_SPACING);
    const float pad = Theme::SETUP_CARD_PADDING;
    group->padding = {pad, pad, pad, pad};
    Prefer(card, width, -1);
    return card;
}

rt::Label* Heading(rt::SceneObject* parent, const std::string& name, float width) {
    rt::Label* label = rt::UIFactory::CreateLabel(parent, name, "", Theme::TEXT_HEADING, Theme::ACCENT,
                                                  rt::TextAnchor::MIDDLE_CENTER);
    label->SetFontStyle(true, false);
    label->raycastTarget = false;
    Prefer(label->GetSceneObject(), width, Theme::TEXT_HEADING * 1.5f);
    return label;
}

rt::Slider* LevelSlider(rt::SceneObject* parent, float width) {
    rt::Slider* slider = rt::UIFactory::CreateSlider(parent, "Level Slider", 1, 20, true, {width, Theme::SLIDER_HEIGHT});
    rt::SceneObject* o = slider->GetSceneObject();
    Prefer(o, width, Theme::SLIDER_HEIGHT);
    for (const char* path : {"Background", "Fill Area"}) {
        auto* r = rt::RectOf(o->Find(path));
        r->SetAnchors({0, 0.5f}, {1, 0.5f});
        r->SetSizeDelta({0, Theme::SLIDER_TRACK_HEIGHT});
    }
    o->Find("Background")->GetComponent<rt::Image>()->color = Theme::SLIDER_TRACK;
    o->Find("Fill Area/Fill")->GetComponent<rt::Image>()->color = Theme::ACCENT;
    rt::RectOf(o->Find("Handle Slide Area"))->SetOffsetMin({Theme::SLIDER_HANDLE_SIZE * 0.5f, 0});
    rt::RectOf(o->Find("Handle Slide Area"))->SetOffsetMax({-Theme::SLIDER_HANDLE_SIZE * 0.5f, 0});
    auto* handle = rt::RectOf(o->Find("Handle Slide Area/Handle"));
    handle->SetAnchors({0, 0.5f}, {0, 0.5f});
    handle->SetSizeDelta({Theme::SLIDER_HANDLE_SIZE, Theme::SLIDER_HANDLE_SIZE});
    slider->colors.normalColor = Theme::TEXT;
    slider->colors.highlightedColor = rt::Color::White();
    slider->colors.selectedColor = Theme::ACCENT;
    slider->colors.pressedColor = Theme::ACCENT_PRESSED;
    slider->colors.disabledColor = Theme::TEXT_DISABLED;
    return slider;
}

rt::Button* PlayButton(rt::SceneObject* parent, float width) {
    rt::SceneObject* o = rt::UIFactory::CreateObject(parent, "Btn Play", {width, Theme::BUTTON_HEIGHT});
    Prefer(o, width, Theme::BUTTON_HEIGHT);
    auto* image = o->AddComponent<rt::Image>();
    image->color = rt::Color::White();
    auto* b = o->AddComponent<rt::Button>();
    b->targetGraphic = rt::Handle<rt::Graphic>(image);
    b->colors.normalColor = Theme::ACCENT;
    b->colors.highlightedColor = Theme::ACCENT_HIGHLIGHTED;
    b->colors.selectedColor = Theme::ACCENT_HIGHLIGHTED;
    b->colors.pressedColor = Theme::ACCENT_PRESSED;
    b->colors.disabledColor = Theme::BUTTON_DISABLED;
    rt::Label* text = rt::UIFactory::CreateLabel(o, "Text", GameConfigButtons::Text("common.gameConfig.btnPlay", "PLAY"),
                                                 Theme::TEXT_HEADING, Theme::TEXT_ON_ACCENT);
    text->GetRectTransform()->StretchToParent();
    text->SetFontStyle(true, false);
    text->raycastTarget = false;
    return b;
}

}  // namespace SetupWidgets
