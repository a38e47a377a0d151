/*
 * Builds the set-up widgets as objects under a given parent and takes their looks from Theme. Each
 * builder also passes its object through Prefer, so a layout group finds a preferred size there
 * and does not stretch or shrink the widget to its own idea. The functions keep no state; the
 * caller gets the new object or component back.
 */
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
#include "ui/Widgets.h"

namespace SetupWidgets {

rt::SceneObject* Card(rt::SceneObject* parent, const std::string& name, float width) {
    rt::SceneObject* card = rt::UIFactory::CreateObject(parent, name, {width, 0});
    auto* image = card->AddComponent<rt::Image>();
    image->color = Theme::SURFACE;
    image->raycastTarget = false;
    auto* group = LineUp(card, false, Theme::SETUP_ROW_SPACING);
    const float pad = Theme::SETUP_CARD_PADDING;
    group->padding = {pad, pad, pad, pad};
    // Only the width is fixed; -1 leaves the height open, so the column made by LineUp decides it
    // from the padding and the rows.
    Prefer(card, width, -1);
    return card;
}

// Starts with empty text, which the caller fills in; the line is half as high again as the font
// size.
rt::Label* Heading(rt::SceneObject* parent, const std::string& name, float width) {
    rt::Label* label = rt::UIFactory::CreateLabel(parent, name, "", Theme::TEXT_HEADING, Theme::ACCENT,
                                                  rt::TextAnchor::MIDDLE_CENTER);
    label->SetFontStyle(true, false);
    label->raycastTarget = false;
    Prefer(label->GetSceneObject(), width, Theme::TEXT_HEADING * 1.5f);
    return label;
}

rt::Slider* LevelSlider(rt::SceneObject* parent, float width) {
    rt::Slider* slider = Widgets::LevelSlider(parent, width, 20);
    Prefer(slider->GetSceneObject(), width, Theme::SLIDER_HEIGHT);
    return slider;
}

rt::Button* PlayButton(rt::SceneObject* parent, float width) {
    rt::SceneObject* o = rt::UIFactory::CreateObject(parent, "Btn Play", {width, Theme::BUTTON_HEIGHT});
    Prefer(o, width, Theme::BUTTON_HEIGHT);
    auto* image = o->AddComponent<rt::Image>();
    image->color = rt::Color::White();
    auto* b = o->AddComponent<rt::Button>();
    // The button tints this white image, so the accent colours come from Tint and not from the
    // image.
    b->targetGraphic = rt::Handle<rt::Graphic>(image);
    Widgets::Tint(b, Theme::ACCENT, Theme::ACCENT_HIGHLIGHTED, Theme::ACCENT_PRESSED);
    rt::Label* text = rt::UIFactory::CreateLabel(o, "Text", GameConfigButtons::Text("common.gameConfig.btnPlay", "PLAY"),
                                                 Theme::TEXT_HEADING, Theme::TEXT_ON_ACCENT);
    text->GetRectTransform()->StretchToParent();
    text->SetFontStyle(true, false);
    // The label covers the whole button, so it must not catch the pointer itself.
    text->raycastTarget = false;
    return b;
}

}  // namespace SetupWidgets
