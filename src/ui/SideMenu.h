// The side menus: modal dialogs that slide in from the right edge over a dimming overlay, a
// scrollable column of text rows and separators, optionally headed by the signed-in user's name,
// rating and avatar. Subclasses build the rows (CreateButtons) and may refresh them when the
// profile changes (UpdateProfileData). The panel slides between two fixed places (parked one
// width + 50 to the right, shown at x = 50, where the layout shows it whole), so quick toggles
// never drift it.
#pragma once

#include "core/Game.h"
#include "runtime/SceneObject.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <optional>
#include <string>

namespace rt {
class Label;
class RawImage;
class ScrollRect;
}  // namespace rt

class SideMenu : public ModalDialog {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    // How far right of its layout place the panel stands when shown (the layout keeps it whole).
    static constexpr float SHOWN_X = 50;

    rt::Handle<rt::SceneObject> buttonsParent;
    rt::Handle<rt::Button> userDetailsParent;
    rt::Handle<rt::Label> userDetails_txtUserName;
    rt::Handle<rt::Label> userDetails_txtRating;
    rt::Handle<rt::RawImage> userDetails_avatar;

    void Init() override;
    // Refreshes the user header and shows the menu.
    virtual void Open();

    // A row from the side-menu button template under buttonsParent; label none keeps the template's.
    rt::Button* AddButton(const std::string& name, const std::optional<std::string>& label, std::function<void()> onClick);
    static void SetButtonLabel(rt::Button* button, const std::string& label);
    rt::SceneObject* AddSeparator();
    // The row of that object name under buttonsParent, or none.
    rt::Button* FindRow(const std::string& name) const;

    // Builds the panel (overlay, panel, viewport, content, the two rows that stay) under a layer
    // and adds the menu component; the scene then calls Init.
    template <class T>
    static T* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation, const std::string& name,
                     bool withUserHeader) {
        rt::SceneObject* root = BuildLayout(layer, orientation, name, withUserHeader);
        T* menu = root->AddComponent<T>();
        menu->WireLayout();
        return menu;
    }
    // The default row and separator, used when Game holds no template.
    static rt::SceneObject* BuildRow(rt::SceneObject* parent);
    static rt::SceneObject* BuildSeparator(rt::SceneObject* parent);
    // The panel's anchored x while parked and while shown.
    float ParkedX() const { return parkedAnchoredX_; }

protected:
    virtual void CreateButtons();
    virtual void UpdateProfileData();
    // Sets every row's label from the string table (the main and play menus).
    virtual void SetLabels() {}

private:
    static rt::SceneObject* BuildLayout(rt::SceneObject* layer, Game::DeviceOrientation orientation,
                                        const std::string& name, bool withUserHeader);
    void WireLayout();
    rt::ScrollRect* Scroll() const;

    float shownLocalX_ = 0, parkedLocalX_ = 0, parkedAnchoredX_ = 0;
};
