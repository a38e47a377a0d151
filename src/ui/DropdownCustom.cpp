/*
 * Opens the drop-down list outside its own hierarchy and records which drop-down is open. Creating
 * the blocker is the moment the list is moved beside it and pushed clear of its anchor; destroying
 * the blocker clears the record.
 */
#include "ui/DropdownCustom.h"

#include "runtime/SceneObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UISystem.h"

void DropdownCustom::KeepListAwayFromAnchor(rt::RectTransform* list) {
    if (!list) return;
    const float height = list->rect().height;
    rt::Vector2 position = list->anchoredPosition();
    // The pivot tells which way the list extends. For a height of 200, a bottom pivot allows y up
    // to -210, so the top edge ends 10 below the anchor; a top pivot needs at least 210, which
    // leaves the bottom edge 10 above it.
    if (list->pivot().y == 0) {
        if (position.y > -(height + 10)) position.y = -(height + 10);
    } else if (list->pivot().y == 1) {
        if (position.y < height + 10) position.y = height + 10;
    }
    list->SetAnchoredPosition(position);
}

rt::SceneObject* DropdownCustom::CreateBlocker(rt::Canvas* rootCanvas) {
    currentlyShown_ = this;
    rt::SceneObject* blocker = rt::Dropdown::CreateBlocker(rootCanvas);
    if (!blocker) return blocker;
    blocker->SetLayer(rt::SceneObject::NameToLayer("Selectable"));
    if (rt::SceneObject* list = GetSceneObject()->Find("Dropdown List")) {
        // Placed from the layout of the moment it opened, then lifted out of any mask or group.
        rt::UISystem::UpdateLayout();
        // Keeps the world position, so the list doesn't jump when its parent changes.
        rt::RectOf(list)->SetParent(blocker->Parent(), true);
        KeepListAwayFromAnchor(rt::RectOf(list));
    }
    return blocker;
}

void DropdownCustom::DestroyBlocker(rt::SceneObject* blocker) {
    currentlyShown_ = nullptr;
    rt::Dropdown::DestroyBlocker(blocker);
}
