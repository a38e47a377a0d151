// The app's dropdown: its list kept at least 10 units away from its anchor, its click blocker on
// the "Selectable" layer, and a record of the dropdown whose list is open, so that the back key
// closes that list before anything else.
#pragma once

#include "runtime/Object.h"
#include "runtime/ui/Dropdown.h"

namespace rt {
class RectTransform;
}

class DropdownCustom : public rt::Dropdown {
public:
    // The dropdown whose list is open, or none.
    static DropdownCustom* CurrentlyShownDropdown() { return currentlyShown_.Get(); }
    static void SetCurrentlyShownDropdown(DropdownCustom* dropdown) { currentlyShown_ = dropdown; }

    // A list whose pivot is at its bottom edge or top edge is moved to at least its height + 10
    // from its anchor; other pivots are left alone.
    static void KeepListAwayFromAnchor(rt::RectTransform* list);

    DropdownCustom() = default;
    DropdownCustom(const DropdownCustom& o) : rt::Dropdown(o) {}

protected:
    rt::SceneObject* CreateBlocker(rt::Canvas* rootCanvas) override;
    void DestroyBlocker(rt::SceneObject* blocker) override;

private:
    static inline rt::Handle<DropdownCustom> currentlyShown_;
};
