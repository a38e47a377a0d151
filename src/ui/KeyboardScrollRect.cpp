/*
 * Scrolls a view by writing the anchored position of its content. Init caches the content panel
 * once; Update then answers each new arrow-key selection by moving just far enough to reveal it,
 * while FocusOnElement centres an element on request. Both measure the element with
 * GetOffsetWithinContent and the visible area with ViewportSize. The axes have opposite signs: c.x
 * falls as the content moves left, c.y rises as it moves up.
 */
#include "ui/KeyboardScrollRect.h"

#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

KeyboardScrollRect* KeyboardScrollRect::Replace(rt::ScrollRect* plain) {
    if (!plain) return nullptr;
    if (auto* already = dynamic_cast<KeyboardScrollRect*>(plain)) return already;
    rt::SceneObject* o = plain->GetSceneObject();
    auto* keys = o->AddComponent<KeyboardScrollRect>();
    keys->content = plain->content;
    keys->viewport = plain->viewport;
    keys->horizontal = plain->horizontal;
    keys->vertical = plain->vertical;
    keys->movementType = plain->movementType;
    keys->elasticity = plain->elasticity;
    keys->inertia = plain->inertia;
    keys->decelerationRate = plain->decelerationRate;
    keys->scrollSensitivity = plain->scrollSensitivity;
    // Update and FocusOnElement read these flags, not the inherited ones; uncopied, they would
    // keep their defaults and scroll only vertically.
    keys->allowScrollingHorizontally = plain->horizontal;
    keys->allowScrollingVertically = plain->vertical;
    rt::SceneObject::Destroy(plain);
    return keys;
}

void KeyboardScrollRect::FocusOnElement(rt::RectTransform* elementToFocus) {
    FocusOnElement(elementToFocus ? elementToFocus->GetSceneObject() : nullptr);
}

void KeyboardScrollRect::Init() {
    // The first run fixes contentPanel, so content assigned later is not picked up here.
    if (initialized) return;
    scrollRect = GetComponent<rt::ScrollRect>();
    contentPanel = scrollRect ? scrollRect->content : rt::Handle<rt::RectTransform>();
    lastSelected = nullptr;
    initialized = true;
}

rt::Vector2 KeyboardScrollRect::ViewportSize() const {
    rt::RectTransform* view = scrollRect && scrollRect->viewport ? scrollRect->viewport.Get()
                                                                 : rt::RectOf(scrollRect ? scrollRect->GetSceneObject()
                                                                                         : GetSceneObject());
    return view->rect().size();
}

rt::Vector2 KeyboardScrollRect::GetOffsetWithinContent(rt::RectTransform* targetRect) const {
    rt::Vector2 offset;
    rt::SceneObject* content = contentPanel ? contentPanel->GetSceneObject() : nullptr;
    for (rt::SceneObject* at = targetRect ? targetRect->GetSceneObject() : nullptr; at && at != content;
         at = at->Parent()) {
        rt::Vector3 p = rt::RectOf(at)->localPosition();
        offset += rt::Vector2{p.x, p.y};
    }
    return offset;
}

void KeyboardScrollRect::Update() {
    if (!Game::arrowKeyPressed) return;
    if (!initialized) Init();
    rt::SceneObject* s = rt::EventSystem::currentSelectedGameObject();
    // Each selection scrolls once, so the user can then scroll away from it without being pulled
    // back.
    if (!s || s == lastSelected.Get() || !contentPanel) return;
    rt::SceneObject* content = contentPanel->GetSceneObject();
    rt::SceneObject* parent = s->Parent();
    // Only children and grandchildren of the content are followed.
    if (parent != content && (!parent || parent->Parent() != content)) return;

    rt::RectTransform* r = rt::RectOf(s);
    const rt::Vector2 p = GetOffsetWithinContent(r);
    const float w = r->rect().width, h = r->rect().height;
    const rt::Vector2 view = ViewportSize();
    const float vw = view.x, vh = view.y;
    rt::Vector2 c = contentPanel->anchoredPosition();
    if (allowScrollingHorizontally) {
        // Right edge hidden: with vw 400, c.x 0, p.x 380 and w 100 the overshoot is 80, so c.x
        // becomes -130 and the edge lands at 350, MARGIN inside the view.
        if (-p.x - w < c.x - vw) c.x = c.x - (std::fabs((-p.x - (c.x - vw)) - w) + MARGIN);
        else if (c.x < -p.x) c.x = c.x + std::fabs(p.x + c.x) + MARGIN;
        contentPanel->SetAnchoredPosition(c);
    }
    if (allowScrollingVertically) {
        c = contentPanel->anchoredPosition();
        // Top edge hidden first, then bottom: with vh 600, c.y 0, p.y -700 and h 80 the bottom is
        // at 780, so c.y becomes 230 and the bottom shows at 550.
        if (c.y > -p.y) c.y = c.y - (std::fabs(-p.y - c.y) + MARGIN);
        else if (h - p.y > vh + c.y) c.y = c.y + std::fabs((h - p.y) - (vh + c.y)) + MARGIN;
        contentPanel->SetAnchoredPosition(c);
    }
    lastSelected = s;
}

void KeyboardScrollRect::FocusOnElement(rt::SceneObject* elementToFocus) {
    Init();
    if (!elementToFocus || !contentPanel) return;
    rt::RectTransform* r = rt::RectOf(elementToFocus);
    const rt::Vector2 p = GetOffsetWithinContent(r);
    const float w = r->rect().width, h = r->rect().height;
    const rt::Vector2 view = ViewportSize();
    const rt::Vector2 contentSize = contentPanel->rect().size();
    rt::Vector2 c = contentPanel->anchoredPosition();
    if (allowScrollingHorizontally)
        c.x = std::max(std::min(view.x * 0.5f - p.x - w * 0.5f, 0.0f), view.x - contentSize.x);
    // With a view of 600, content of 2000, p.y -900 and h 100 this gives 650; at p.y -1900 the
    // 1650 is cut to 1400, the end of the content.
    if (allowScrollingVertically)
        c.y = std::min(std::max(-p.y - view.y * 0.5f + h * 0.5f, 0.0f), contentSize.y - view.y);
    contentPanel->SetAnchoredPosition(c);
}
