// A dropdown of text-and-image options whose list opens over everything, behind a click blocker.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"

namespace rt {

class Canvas;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    ListenerList<int> onValueChanged;
    Handle<Label> captionText;
    Handle<Image> captionImage;
    std::vector<OptionData> options;

    // Look of the list the dropdown builds when it opens.
    float itemHeight = 60;
    float listMaxHeight = 400;
    float itemFontSize = 28;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
    Color itemHighlightColor{0.85f, 0.9f, 1, 1};
    // Sorting order of the open list; the blocker sits one below it.
    int listSortingOrder = 30000;

    // -1 shows no entry.
    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    void RefreshShownValue();

    // Opens the list (the child "Dropdown List") and its blocker; closing destroys both.
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The dropdown whose list is open (the last one opened), if any.
    static Dropdown* CurrentlyShown();
    SceneObject* ListObject() const { return list_.Get(); }
    // The toggles of the open list, in option order.
    std::vector<class Toggle*> ListItems() const;

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnEnable() override;
    void OnDisable() override;

    Dropdown() = default;
    Dropdown(const Dropdown& o)
        : Selectable(o), options(o.options), itemHeight(o.itemHeight), listMaxHeight(o.listMaxHeight),
          itemFontSize(o.itemFontSize), listColor(o.listColor), itemTextColor(o.itemTextColor),
          itemHighlightColor(o.itemHighlightColor), listSortingOrder(o.listSortingOrder), value_(o.value_) {}

protected:
    // The full-screen object behind the list that closes it when clicked.
    virtual SceneObject* CreateBlocker(Canvas* rootCanvas);
    virtual void DestroyBlocker(SceneObject* blocker);

private:
    void Set(int v, bool notify);
    void OnItemChosen(int index);
    int value_ = 0;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
};

}  // namespace rt
