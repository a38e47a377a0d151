/*
 * Gathers the components of one scene object into the slots of a UINode, so that a tree walk can
 * read its rect, graphics and layout parts without further lookups. A component is compared by
 * type name pointer first and reaches the dynamic casts only when no comparison matches. The
 * result holds raw pointers and owns nothing, so it is good only while the object keeps those
 * components.
 */
#include "runtime/ui/UINode.h"

#include <typeinfo>

#include "runtime/SceneObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Toggle.h"

namespace rt {

namespace {
// Exact-type checks by the type's name pointer: one comparison each, valid because the program is
// linked statically; anything not recognised falls back to dynamic casts.
template <class T>
const char* NameOf() {
    static const char* name = typeid(T).name();
    return name;
}
}  // namespace

UINode UINode::Of(const SceneObject* o) {
    UINode n;
    // A null object yields the same empty node as one without UI components: null pointers and a
    // graphicCount of 0.
    if (!o) return n;
    for (Component* c : o->Components()) {
        const char* t = typeid(*c).name();
        if (t == NameOf<RectTransform>()) {
            // The first component of a kind keeps the slot and later ones are ignored, as in the
            // other single slots.
            if (!n.rect) n.rect = static_cast<RectTransform*>(c);
        } else if (t == NameOf<Image>() || t == NameOf<Label>() || t == NameOf<RawImage>()) {
            if (n.graphicCount < MAX_GRAPHICS) n.graphics[n.graphicCount++] = static_cast<Graphic*>(c);
        } else if (t == NameOf<Button>() || t == NameOf<Toggle>() || t == NameOf<Slider>() ||
                   t == NameOf<ScrollRect>() || t == NameOf<InputField>() || t == NameOf<CanvasScaler>() ||
                   t == NameOf<ToggleGroup>()) {
            // The node has no slot for these kinds; naming them here spares them the dynamic casts
            // below.
            continue;
        } else if (t == NameOf<LayoutElement>()) {
            if (!n.element) n.element = static_cast<LayoutElement*>(c);
        } else if (t == NameOf<VerticalLayoutGroup>() || t == NameOf<HorizontalLayoutGroup>() ||
                   t == NameOf<GridLayoutGroup>()) {
            if (!n.layoutGroup) n.layoutGroup = static_cast<LayoutGroup*>(c);
        } else if (t == NameOf<Canvas>()) {
            if (!n.canvas) n.canvas = static_cast<Canvas*>(c);
        } else if (t == NameOf<CanvasGroup>()) {
            if (!n.group) n.group = static_cast<CanvasGroup*>(c);
        } else if (t == NameOf<RectMask2D>()) {
            n.mask = true;
        } else if (t == NameOf<ContentSizeFitter>()) {
            if (!n.fitter) n.fitter = static_cast<ContentSizeFitter*>(c);
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            // A derived class has a name pointer of its own, so it is recognised here by its base.
            if (n.graphicCount < MAX_GRAPHICS) n.graphics[n.graphicCount++] = g;
        } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
            if (!n.layoutGroup) n.layoutGroup = lg;
        } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (!n.canvas) n.canvas = cv;
        } else if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            if (!n.rect) n.rect = rt;
        }
    }
    return n;
}

}  // namespace rt
