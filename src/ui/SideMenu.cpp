// The side-menu base: layout, rows, the user header and the slides.
#include "ui/SideMenu.h"

#include "core/Animations.h"
#include "core/ChessUtils_Text.h"
#include "net/User.h"
#include "net/UserPublic.h"
#include "runtime/Debug.h"
#include "runtime/Localization.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/Theme.h"

// Finds the parts by the object names that BuildLayout gives them, so a renamed part has to be
// renamed here too. Create calls this before the scene calls Init, which already works on the
// background.
void SideMenu::WireLayout() {
    rt::SceneObject* self = GetSceneObject();
    dialogBackground = self->Find("Background");
    modalDialogOverlay = self->Find("Overlay");
    if (rt::SceneObject* close = self->Find("Background/Btn Close")) btnClose = close->GetComponent<rt::Button>();
}

// Looked up afresh on each call; null when there is no background or it has no scroll component,
// so callers test the result.
rt::ScrollRect* SideMenu::Scroll() const {
    rt::SceneObject* bg = GetBackground();
    return bg ? bg->GetComponent<rt::ScrollRect>() : nullptr;
}

// Runs in a fixed order: find the header parts, clear old rows, let the subclass add its rows,
// measure the two slide places, subscribe to changes, and set the labels last, when the rows they
// belong to exist.
void SideMenu::Init() {
    ModalDialog::Init();
    rt::SceneObject* bg = GetBackground();
    if (bg) {
        buttonsParent = bg->Find("Viewport/Content/Buttons");
        // A menu built without the user header has no "User" object. The header handles then stay
        // empty, and UpdateProfileData leaves early.
        if (rt::SceneObject* user = bg->Find("Viewport/Content/Buttons/User")) {
            userDetailsParent = user->GetComponent<rt::Button>();
            if (rt::SceneObject* n = user->Find("User name")) userDetails_txtUserName = n->GetComponent<rt::Label>();
            if (rt::SceneObject* r = user->Find("Rating/Text")) userDetails_txtRating = r->GetComponent<rt::Label>();
            if (rt::SceneObject* a = user->Find("Avatar")) userDetails_avatar = a->GetComponent<rt::RawImage>();
        }
    }
    if (rt::SceneObject* parent = buttonsParent.Get()) {
        std::vector<rt::SceneObject*> children = parent->Children();
        // The first two children stay: the header (or title) and the separator under it, in the
        // order BuildLayout adds them. With five children, those at index 2, 3 and 4 go. Another
        // fixed child at the top would need a new start index.
        for (size_t i = 2; i < children.size(); ++i) rt::SceneObject::Destroy(children[i]);
    }
    CreateButtons();
    // On a VR platform this block is skipped: no slide is installed here and the parked and shown
    // places stay 0.
    if (!Game::IsVRPlatform() && bg) {
        rt::RectTransform* r = rt::RectOf(bg);
        // The rectangle may still have no width before a layout pass; the size delta then gives
        // it, as both anchors lie on the right edge.
        const float width = r->rect().width > 0 ? r->rect().width : r->sizeDelta().x;
        r->SetAnchoredPosition({SHOWN_X, 0});
        shownLocalX_ = r->localPosition().x;
        // The pivot is the panel's right edge. A panel 650 wide is shown at x = 50, with 600 in
        // view, and parked at 700, where its left edge lies 50 past the edge of the layer.
        parkedAnchoredX_ = width + SHOWN_X;
        r->SetAnchoredPosition({parkedAnchoredX_, 0});
        // The slides animate the local x, while the places are defined as anchored x. Putting the
        // panel at each place and reading the local x back gives the matching targets, and leaves
        // it parked.
        parkedLocalX_ = r->localPosition().x;
        if (auto* g = bg->GetComponent<rt::CanvasGroup>()) g->alpha = 1;
        // Clamped while parked and sliding, so that the content does not bounce on a moving panel;
        // it turns elastic once a show slide has ended.
        if (rt::ScrollRect* s = Scroll()) s->movementType = rt::ScrollRect::MovementType::CLAMPED;
        SetShowAnimation([](Dialog* d) {
            auto* m = static_cast<SideMenu*>(d);
            // The slide ends later than this call, and the menu may be destroyed by then; its end
            // callback therefore goes through a handle and does nothing when that is empty.
            rt::Handle<SideMenu> h(m);
            Animations::AnimateObject(m->GetOverlay(), 1, Animations::Property::ALPHA, SLIDE_SECONDS, nullptr);
            // From the parked place, whatever a cut-short slide left behind.
            rt::RectOf(m->GetBackground())->SetAnchoredPosition({m->parkedAnchoredX_, 0});
            // If AnimateObject reports that no slide was started, no end callback can be expected,
            // so the completion is reported directly and the dialog does not stay half shown.
            if (!Animations::AnimateObject(m->GetBackground(), m->shownLocalX_, Animations::Property::X, SLIDE_SECONDS, [h] {
                    if (!h) return;
                    if (rt::ScrollRect* s = h->Scroll()) s->movementType = rt::ScrollRect::MovementType::ELASTIC;
                    h->OnShowAnimationCompleted();
                }))
                m->OnShowAnimationCompleted();
        });
        SetHideAnimation([](Dialog* d) {
            auto* m = static_cast<SideMenu*>(d);
            rt::Handle<SideMenu> h(m);
            // Back to clamped before the panel starts to move.
            if (rt::ScrollRect* s = m->Scroll()) s->movementType = rt::ScrollRect::MovementType::CLAMPED;
            Animations::AnimateObject(m->GetOverlay(), 0, Animations::Property::ALPHA, SLIDE_SECONDS, nullptr);
            // The close ends when the panel is parked again, not when the overlay has faded.
            if (!Animations::AnimateObject(m->GetBackground(), m->parkedLocalX_, Animations::Property::X, SLIDE_SECONDS, [h] {
                    if (!h) return;
                    // Sets the exact parked place instead of relying on where the last animation
                    // step ended.
                    rt::RectOf(h->GetBackground())->SetAnchoredPosition({h->parkedAnchoredX_, 0});
                    // The overlay fades in an animation of its own, which may not be through yet;
                    // its alpha is forced to 0 before the dialog counts as hidden.
                    if (auto* g = h->GetOverlay() ? h->GetOverlay()->GetComponent<rt::CanvasGroup>() : nullptr) g->alpha = 0;
                    h->OnHideAnimationCompleted();
                }))
                m->OnHideAnimationCompleted();
        });
    }
    // For the life of the menu: the header and rows follow every profile change and sign-in,
    // and the labels every language change, shown or not.
    rt::Handle<SideMenu> h(this);
    // UpdateProfileData is virtual, so this also reaches a subclass that shows or hides rows by
    // sign-in state.
    KeepSubscription(Zandrovia::UserPublic::onProfileUpdated().Subscribe([h](Zandrovia::UserPublic&) {
        if (h) h->UpdateProfileData();
    }));
    KeepSubscription(Zandrovia::User::onLoginSucceeded().Subscribe([h](bool) {
        if (h) h->UpdateProfileData();
    }));
    KeepSubscription(rt::Localization::StringTableChanged().Subscribe([h] {
        if (h) h->SetLabels();
    }));
    // The subscription reports later language changes only; the first labels have to be set here.
    SetLabels();
}

// The header is refreshed before the panel slides in, so old profile data never comes into view.
// Both tasks given to Show are empty.
void SideMenu::Open() {
    UpdateProfileData();
    Show([]() -> rt::Task<> { co_return; }, []() -> rt::Task<> { co_return; }, nullptr);
}

// A subclass that does not override this gets a logged error and a menu without rows of its own.
void SideMenu::CreateButtons() { rt::Debug::LogError("SideMenu::CreateButtons not overridden!"); }

// Without a name label there is no header, and nothing is done. With no user, the header shows the
// guest name, rating 0 and the placeholder colour. A user who is not logged in is also named as
// guest, but keeps their own rating and photo.
void SideMenu::UpdateProfileData() {
    rt::Label* name = userDetails_txtUserName.Get();
    if (!name) return;
    std::shared_ptr<Zandrovia::User> user = Zandrovia::User::GetCurrentUser();
    // Server data: shown as plain text, never as markup.
    name->SetRichText(false);
    if (user && user->IsLoggedIn())
        name->SetText(user->GetDisplayName());
    else
        name->SetText(ChessUtils::GetLocalizedString("general.user.guest", "Guest"));
    if (rt::Label* rating = userDetails_txtRating.Get())
        rating->SetText(std::to_string(user ? user->GetPVPRandomRating() : 0));
    if (rt::RawImage* avatar = userDetails_avatar.Get()) {
        avatar->texture = user ? user->GetPhotoTexture() : nullptr;
        // No photo and no guest avatar: a quiet placeholder, not a white square.
        avatar->color = avatar->texture ? Theme::UNTINTED : Theme::SURFACE_RAISED;
    }
}

// Returns null when the rows' parent is gone or the new row has no button, so callers must allow
// for an empty result. The name is the one FindRow looks for. An empty onClick adds no listener.
rt::Button* SideMenu::AddButton(const std::string& name, const std::optional<std::string>& label,
                                std::function<void()> onClick) {
    rt::SceneObject* parent = buttonsParent.Get();
    if (!parent) return nullptr;
    const rt::SceneObject::Template& t = Game::prefabSideMenuButton;
    rt::SceneObject* row = t ? t(parent) : BuildRow(parent);
    if (!row) return nullptr;
    row->SetName(name);
    row->SetActive(true);
    rt::Button* b = row->GetComponent<rt::Button>();
    if (!b) return nullptr;
    if (label) SetButtonLabel(b, *label);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

// The label must be the first child of the row, in a template as well as in BuildRow. A null
// button is ignored, so callers can pass the content of an empty handle.
void SideMenu::SetButtonLabel(rt::Button* button, const std::string& label) {
    if (!button || button->GetSceneObject()->ChildCount() == 0) return;
    if (auto* l = button->GetSceneObject()->GetChild(0)->GetComponent<rt::Label>()) l->SetText(label);
}

rt::SceneObject* SideMenu::AddSeparator() {
    rt::SceneObject* parent = buttonsParent.Get();
    if (!parent) return nullptr;
    const rt::SceneObject::Template& t = Game::prefabSideMenuSeparator;
    return t ? t(parent) : BuildSeparator(parent);
}

// The first child with the name wins. Destroyed children are passed over, because rows removed by
// Init can still be listed under the parent for a while.
rt::Button* SideMenu::FindRow(const std::string& name) const {
    rt::SceneObject* parent = buttonsParent.Get();
    if (!parent) return nullptr;
    for (rt::SceneObject* child : parent->Children())
        if (!child->IsDestroyed() && child->Name() == name) return child->GetComponent<rt::Button>();
    return nullptr;
}

// Gives the row the shape the other methods count on: a button on the object itself and its label
// as child 0.
rt::SceneObject* SideMenu::BuildRow(rt::SceneObject* parent) {
    rt::Button* b = DialogWidgets::CreateButton(parent, "Row", "", {0, Theme::BUTTON_HEIGHT});
    rt::SceneObject* o = b->GetSceneObject();
    if (auto* l = o->GetChild(0)->GetComponent<rt::Label>()) {
        l->SetAlignment(rt::TextAnchor::MIDDLE_LEFT);
        rt::RectOf(l->GetSceneObject())->SetOffsetMin({Theme::SPACING_M, 0});
    }
    auto* e = o->AddComponent<rt::LayoutElement>();
    // Equal minimum and preferred heights keep the rows at full height when the column runs out of
    // room; the list scrolls instead.
    e->preferredHeight = e->minHeight = Theme::BUTTON_HEIGHT;
    return o;
}

rt::SceneObject* SideMenu::BuildSeparator(rt::SceneObject* parent) {
    rt::SceneObject* o = DialogWidgets::CreateRect(parent, "Separator", {0, 2});
    o->AddComponent<rt::Image>()->color = Theme::DIVIDER;
    auto* e = o->AddComponent<rt::LayoutElement>();
    e->preferredHeight = e->minHeight = 2;
    return o;
}

// Builds the object tree whose names WireLayout and Init look up. "Buttons" must start with
// exactly two children, the header or title and then a separator, because Init destroys whatever
// follows them.
rt::SceneObject* SideMenu::BuildLayout(rt::SceneObject* layer, Game::DeviceOrientation orientation,
                                       const std::string& name, bool withUserHeader) {
    using namespace DialogWidgets;
    (void)orientation;  // one width in both layouts; the height follows the layer
    rt::SceneObject* root = CreateStretched(layer, name);
    CreateOverlay(root);
    // The panel is SHOWN_X wider than what shows: the part past the right edge is empty.
    const float width = Theme::SIDE_MENU_WIDTH + SHOWN_X;
    rt::SceneObject* bg = rt::SceneObject::Create("Background", root);
    rt::RectTransform* r = rt::RectOf(bg);
    // Both anchors lie on the layer's right edge, from bottom to top: the size delta gives the
    // width directly, and a height of 0 means the full height of the layer.
    r->SetAnchors({1, 0}, {1, 1});
    r->SetPivot({1, 0.5f});
    r->SetSizeDelta({width, 0});
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE;
    bg->AddComponent<rt::CanvasGroup>();
    auto* scroll = bg->AddComponent<rt::ScrollRect>();
    scroll->horizontal = false;
    rt::SceneObject* content = CreateScrollContent(scroll, bg);
    rt::SceneObject* buttons = CreateRect(content, "Buttons", {0, 0});
    auto* bv = buttons->AddComponent<rt::VerticalLayoutGroup>();
    // The right padding is SHOWN_X larger than the left one, so the rows end inside the visible
    // part of the panel.
    bv->padding = {Theme::SPACING_M, SHOWN_X + Theme::SPACING_M, Theme::SPACING_L, Theme::SPACING_L};
    bv->spacing = Theme::SPACING_S;
    bv->childForceExpandHeight = false;
    if (withUserHeader) {
        rt::SceneObject* user = CreateRect(buttons, "User", {0, 200});
        auto* img = user->AddComponent<rt::Image>();
        // The image is left untinted because the button's state colours below supply the surface
        // colour.
        img->color = Theme::UNTINTED;
        auto* ub = user->AddComponent<rt::Button>();
        ub->targetGraphic = rt::Handle<rt::Graphic>(img);
        ub->colors.normalColor = Theme::SURFACE;
        ub->colors.highlightedColor = ub->colors.selectedColor = Theme::SURFACE_RAISED;
        ub->colors.pressedColor = Theme::BUTTON_PRESSED;
        ub->colors.disabledColor = Theme::SURFACE;
        AddFocusRing(ub);
        auto* ue = user->AddComponent<rt::LayoutElement>();
        ue->preferredHeight = ue->minHeight = 200;
        rt::SceneObject* avatar = CreateRect(user, "Avatar", {160, 160});
        rt::RectTransform* ar = rt::RectOf(avatar);
        ar->SetAnchors({0, 0.5f}, {0, 0.5f});
        ar->SetPivot({0, 0.5f});
        ar->SetAnchoredPosition({Theme::SPACING_S, 0});
        avatar->AddComponent<rt::RawImage>()->raycastTarget = false;
        rt::Label* n = CreateLabel(user, "User name", "", Theme::TEXT_HEADING, rt::TextAnchor::LOWER_LEFT);
        n->SetWrap(false);
        n->SetRichText(false);
        rt::RectTransform* nr = rt::RectOf(n->GetSceneObject());
        // Name and rating share the 200-high header: the name takes the part above 100, the rating
        // the part below it. Both start at x = 200, to the right of the 160-wide avatar.
        nr->SetOffsetMin({200, 100});
        // The right margin keeps a long name clear of the close icon, which lies over the header.
        nr->SetOffsetMax({-Theme::ICON_BUTTON_SIZE - Theme::SPACING_M, -Theme::SPACING_S});
        rt::SceneObject* rating = CreateStretched(user, "Rating");
        rt::RectOf(rating)->SetOffsetMin({200, Theme::SPACING_S});
        rt::RectOf(rating)->SetOffsetMax({-Theme::SPACING_S, -100});
        rt::Label* rt_ = CreateLabel(rating, "Text", "", Theme::TEXT_BODY_SMALL, rt::TextAnchor::UPPER_LEFT);
        rt_->color = Theme::TEXT_MUTED;
    } else {
        // The title stays empty here. It takes the place of the user header as the first of the
        // two lasting children.
        rt::Label* title = CreateLabel(buttons, "Title", "", Theme::TEXT_HEADING, rt::TextAnchor::MIDDLE_LEFT);
        title->SetWrap(false);
        auto* te = title->GetSceneObject()->AddComponent<rt::LayoutElement>();
        te->preferredHeight = te->minHeight = Theme::BUTTON_HEIGHT;
    }
    BuildSeparator(buttons);
    // The close icon in the visible top-right corner, over the header.
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {Theme::ICON_BUTTON_SIZE, Theme::ICON_BUTTON_SIZE});
    rt::RectTransform* xr = rt::RectOf(close->GetSceneObject());
    xr->SetAnchors({1, 1}, {1, 1});
    xr->SetPivot({1, 1});
    // Measured from the panel's own corner, which stands SHOWN_X past the layer's edge when shown;
    // without that shift the icon would be partly out of view.
    xr->SetAnchoredPosition({-SHOWN_X - Theme::SPACING_S, -Theme::SPACING_S});
    return root;
}
