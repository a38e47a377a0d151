// A scroll view that keyboard and remote focus can scroll. (Seam: focusing does nothing yet.)
#pragma once

#include "runtime/ui/ScrollRect.h"

class KeyboardScrollRect : public rt::ScrollRect {
public:
    // Scrolls so that the element is in view.
    void FocusOnElement(rt::RectTransform* /*element*/) {}

    KeyboardScrollRect() = default;
    KeyboardScrollRect(const KeyboardScrollRect& o) : rt::ScrollRect(o) {}
};
