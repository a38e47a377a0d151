/*
 * Builds the friends dialog, fills it from the server and carries out what the user does with a
 * friend. Open admits only registered users and passes Show one callback that loads the list and
 * one that empties it. PopulateFriendsList starts each load under a new generation number, and
 * PopulateAsync builds the rows only if that number still holds when the answer arrives. Row
 * clicks go to the caller's callback or to the context menu, from which inviting and unfriending
 * start. Any code that runs later, after a co_await or from a button, reaches the dialog through a
 * handle and checks it first, since the dialog may be gone by then.
 */
#include "dialogs/FriendsDialog.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/ISceneMainMenu.h"
#include "core/SceneHandler.h"
#include "dialogs/HostGameDialog.h"
#include "dialogs/ListEntryGame.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/RichText.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "ui/ContextMenu.h"
#include "ui/DialogWidgets.h"
#include "ui/InputDialog.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsMainMenu.h"

using Zandrovia::FriendUserPublic;
using Zandrovia::User;

using DialogWidgets::Localized;
using DialogWidgets::Place;

namespace {

constexpr float ROW_HEIGHT = 120;

// A key without a built-in text: the string table's, else the key itself.
std::string LocalizedKey(const std::string& key) { return ChessUtils::GetLocalizedString(key, std::nullopt, {}); }

// Looks up the scene and its orientation at each call, so the result fits the current layout. The
// result is null while no main menu instance exists.
SceneMainMenu::Layout* CurrentLayout() {
    SceneMainMenu* scene = SceneMainMenu::instance;
    if (!scene) return nullptr;
    return scene->IsLandscape() ? &scene->dialogsLandscape : &scene->dialogsPortrait;
}

}  // namespace

// Returns a reference to one function object shared by all dialogs, so assigning to it replaces
// the server call until it is assigned again. Callers need two pairs of parentheses: the first
// fetches the function, the second runs it. The three accessors below work the same way.
FriendsDialog::FriendsRequest& FriendsDialog::GetFriends() {
    static FriendsRequest request = [] { return User::GetFriendsAsync(); };
    return request;
}
FriendsDialog::DeleteRequest& FriendsDialog::DeleteFriend() {
    static DeleteRequest request = [](std::shared_ptr<FriendUserPublic> f) { return User::DeleteFriendAsync(std::move(f)); };
    return request;
}
FriendsDialog::FriendRequest& FriendsDialog::SendFriendRequest() {
    static FriendRequest request = [](std::string name) { return User::SendFriendRequestAsync(std::move(name)); };
    return request;
}
FriendsDialog::HostGameOpening& FriendsDialog::OpenHostGameDialog() {
    static HostGameOpening open = [](std::shared_ptr<FriendUserPublic> friendUser, std::function<void()> onCloseStarted) {
        // With no main menu or no host dialog in the layout, the request is dropped and
        // onCloseStarted never runs.
        if (SceneMainMenu::Layout* l = CurrentLayout(); l && l->hostGameDialog)
            l->hostGameDialog->Open(std::move(friendUser), std::move(onCloseStarted));
    };
    return open;
}

rt::SceneObject* FriendsDialog::BuildFriendRow(rt::SceneObject* parent) {
    using namespace DialogWidgets;
    rt::SceneObject* o = rt::SceneObject::Create("List Entry Friend", parent);
    auto* r = rt::RectOf(o);
    r->SetSizeDelta({0, ROW_HEIGHT});
    auto* element = o->AddComponent<rt::LayoutElement>();
    element->preferredHeight = element->minHeight = ROW_HEIGHT;
    AddRowButton(o);
    // Names come from the server: one line each, never markup.
    ListEntryGame::ClippedLine(o, "txtFriendName", 0.02f, 0.62f, rt::TextAnchor::MIDDLE_LEFT, Theme::TEXT_BODY, false);
    // The two columns meet at 0.62: the name takes 0.02 to 0.62 of the row and the time 0.62 to
    // 0.98, which leaves the same margin at both ends. Move the shared edge in both calls, or the
    // texts overlap or leave a gap.
    rt::Label* seen =
        ListEntryGame::ClippedLine(o, "txtLastOnline", 0.62f, 0.98f, rt::TextAnchor::MIDDLE_RIGHT, Theme::TEXT_BODY_SMALL, false);
    seen->color = Theme::TEXT_MUTED;
    CreateSeparator(o);
    return o;
}

// The object names given here are also lookup keys: Init searches the background for "Scroll
// View/Viewport/Content" and "Btn Add" when the matching fields are empty, so a rename has to be
// made in both places.
FriendsDialog* FriendsDialog::Create(rt::SceneObject* layer, bool landscape) {
    using namespace DialogWidgets;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Friends Dialog" : "Portrait Friends Dialog");
    auto* d = root->AddComponent<FriendsDialog>();
    d->modalDialogOverlay = CreateOverlay(root);
    const rt::Vector2 size = landscape ? rt::Vector2{Theme::DIALOG_WIDTH_LANDSCAPE, 960}
                                       : rt::Vector2{Theme::DIALOG_WIDTH_PORTRAIT, 1500};
    rt::SceneObject* bg = CreateRect(root, "Background", size);
    bg->AddComponent<rt::Image>()->color = Theme::SURFACE_RAISED;
    bg->AddComponent<rt::CanvasGroup>();
    d->dialogBackground = bg;
    const float bar = Theme::TOP_BAR_HEIGHT;
    const float pad = Theme::DIALOG_PADDING;
    const float icon = Theme::ICON_BUTTON_SIZE;
    const float gap = Theme::SPACING_S;
    rt::Label* title = CreateLabel(bg, "Title", Localized("dialogs.friends.title", "Friends"), Theme::TEXT_HEADING,
                                   rt::TextAnchor::MIDDLE_LEFT);
    title->SetWrap(false);
    // The title's right edge stops at -icon - gap, exactly where the close button begins, so a
    // long title can't run under it.
    Place(title->GetSceneObject(), {0, 1}, {1, 1}, {pad, -bar}, {-icon - gap, 0});
    rt::Button* close = CreateButton(bg, "Btn Close", "X", {icon, icon});
    // The offsets give a square of side icon, centred vertically in the bar. With a bar of 100, an
    // icon of 60 and a gap of 10, x runs from -70 to -10 and y from -80 to -20.
    Place(close->GetSceneObject(), {1, 1}, {1, 1}, {-icon - gap, -bar + (bar - icon) / 2}, {-gap, -(bar - icon) / 2});
    d->btnClose = close;

    const float buttonH = Theme::BUTTON_HEIGHT;
    rt::SceneObject* scrollView = CreateStretched(bg, "Scroll View");
    // The bottom offset leaves room for the add button with padding below and above it. With a
    // button height of 80 and padding of 20, the button covers 20 to 100 and the list starts at
    // 120.
    Place(scrollView, {0, 0}, {1, 1}, {gap, buttonH + 2 * pad}, {-gap, -bar});
    auto* scroll = scrollView->AddComponent<rt::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = rt::ScrollRect::MovementType::CLAMPED;
    d->scrollViewContent = CreateScrollContent(scroll, scrollView);

    d->btnAddFriend = CreateButton(bg, "Btn Add", Localized("dialogs.friends.btnAddFriend", "ADD FRIEND"), {0, 0}, true);
    Place(d->btnAddFriend->GetSceneObject(), {0.15f, 0}, {0.85f, 0}, {0, pad}, {0, pad + buttonH});
    root->SetActive(false);
    return d;
}

// Each text sits inside an area object named after it, so "txtFriendName" is found at
// "txtFriendName Area/txtFriendName". A null row gives null.
rt::Label* FriendsDialog::RowLabel(rt::SceneObject* row, const std::string& name) {
    rt::SceneObject* o = row ? row->Find(name + " Area/" + name) : nullptr;
    return o ? o->GetComponent<rt::Label>() : nullptr;
}

void FriendsDialog::Init() {
    ModalDialog::Init();
    // Create has already filled these fields; the lookups by name serve a dialog whose fields were
    // left empty.
    if (!scrollViewContent && dialogBackground) scrollViewContent = dialogBackground->Find("Scroll View/Viewport/Content");
    if (!btnAddFriend && dialogBackground)
        if (rt::SceneObject* add = dialogBackground->Find("Btn Add")) btnAddFriend = add->GetComponent<rt::Button>();
    // The listener captures a handle instead of this, so a click that arrives after the dialog is
    // destroyed does nothing.
    rt::Handle<FriendsDialog> self(this);
    if (btnAddFriend)
        btnAddFriend->onClick.AddListener([self] {
            if (FriendsDialog* d = self.Get()) d->BtnAddFriend_Click();
        });
}

void FriendsDialog::Open(OnFriendClickedCallback callback) {
    const std::shared_ptr<User> user = User::GetCurrentUser();
    // An anonymous account counts as logged in but is still turned away, hence the separate test.
    if (user && user->IsLoggedIn() && !user->IsAnonymous()) {
        // Stored before Show, so the callback is in place when rows can be clicked. An empty
        // callback selects the context menu, and it also replaces the picker callback of an
        // earlier opening.
        onFriendClickedCallback = std::move(callback);
        rt::Handle<FriendsDialog> self(this);
        Show(
            [self]() -> rt::Task<> {
                if (FriendsDialog* d = self.Get()) d->PopulateFriendsList();
                co_return;
            },
            [self]() -> rt::Task<> {
                if (FriendsDialog* d = self.Get()) {
                    // A load may still be waiting for its answer when the list is emptied. The new
                    // number makes that answer stale, so it can't refill the list.
                    ++d->generation_;
                    d->ClearFriendsList();
                }
                co_return;
            },
            nullptr);
        return;
    }
    // Without a registered user the dialog is hidden, in case it was already open, and the
    // callback passed in is dropped.
    Hide().Detach();
    MessageDialog::ShowMessage(Localized("dialogs.friends.message.needToLogin.title", "You need to sign in first."),
                               {Localized("dialogs.friends.message.needToLogin.btnLogin", "SIGN IN"),
                                Localized("dialogs.friends.message.needToLogin.btnNotNow", "NOT NOW")},
                               {[] { UIInteractionsMainMenu::BtnLogin_Click(); }, nullptr});
}

void FriendsDialog::ClearFriendsList() {
    if (!scrollViewContent) return;
    for (rt::SceneObject* child : scrollViewContent->Children()) rt::SceneObject::Destroy(child);
}

// Skips children already marked destroyed, so rows that ClearFriendsList has just removed don't
// count even if the container still lists them.
std::vector<rt::SceneObject*> FriendsDialog::Rows() const {
    std::vector<rt::SceneObject*> out;
    if (scrollViewContent)
        for (rt::SceneObject* child : scrollViewContent->Children())
            if (!child->IsDestroyed()) out.push_back(child);
    return out;
}

void FriendsDialog::PopulateFriendsList() {
    if (!isShown) return;
    // The number has to rise before PopulateAsync starts, because the coroutine copies it as its
    // own. If one reload runs as 5 and a second as 6, the first answer finds 6 in the dialog and
    // is discarded, whichever arrives first.
    ++generation_;
    PopulateAsync().Detach();
}

rt::Task<> FriendsDialog::PopulateAsync() {
    rt::Handle<FriendsDialog> self(this);
    const int generation = generation_;
    auto friends = co_await GetFriends()();
    // The dialog may have been destroyed during the wait, so from here on only d is used, not this
    // or its members.
    FriendsDialog* d = self.Get();
    // Closed, reopened or reloaded meanwhile: this answer is stale.
    if (!d || !d->isShown || d->generation_ != generation || !friends) co_return;
    // Old rows are removed only once a usable answer is here, so a failed load leaves the list as
    // it was. An empty answer does clear it.
    d->ClearFriendsList();
    const std::string online = Localized("dialogs.friends.lastSeen.online", "Online");
    for (const std::shared_ptr<FriendUserPublic>& f : *friends) {
        if (!f) continue;
        rt::SceneObject* row = rt::SceneObject::Instantiate(d->template_friendRow, d->scrollViewContent.Get());
        if (!row) continue;
        if (rt::Label* l = RowLabel(row, "txtFriendName")) l->SetText(f->GetDisplayName());
        if (rt::Label* l = RowLabel(row, "txtLastOnline"))
            l->SetText(ChessUtils::GetRelativeDateTime(f->GetLastOnline(), online, 5));
        // The listener holds the friend by shared pointer, so the object outlives the answer
        // vector for as long as the row's button can be clicked.
        if (auto* b = row->GetComponent<rt::Button>())
            b->onClick.AddListener([self, f] {
                FriendsDialog* dlg = self.Get();
                if (!dlg) return;
                // Read at click time: a picker's callback replaces the menu.
                if (dlg->onFriendClickedCallback) dlg->onFriendClickedCallback(f);
                else dlg->OnFriendClickedDefaultCallback(f);
            });
    }
}

void FriendsDialog::OnFriendClickedDefaultCallback(std::shared_ptr<FriendUserPublic> clickedFriend) {
    ISceneMainMenu* scene = SceneHandler::GetSceneMainMenu();
    ContextMenu* menu = !scene ? nullptr
                       : Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape ? scene->landscape_contextMenu()
                                                                                            : scene->portrait_contextMenu();
    // Without a main menu, or without a menu for the current orientation, the click has no effect.
    if (!menu || !clickedFriend) return;
    rt::Handle<FriendsDialog> self(this);
    menu->Show({Localized("dialogs.friends.contextMenu.btnInvite", "INVITE TO A GAME"),
                Localized("dialogs.friends.contextMenu.btnUnfriend", "UNFRIEND")},
               {[self, clickedFriend] {
                    FriendsDialog* d = self.Get();
                    if (!d) return;
                    d->Hide().Detach();
                    // The stored callback is passed back in because Open overwrites the field with
                    // its argument. The parameter is taken by value, so a copy is made before the
                    // field is assigned. Open also checks the user again, so someone who has
                    // signed out meanwhile gets the sign-in message.
                    OpenHostGameDialog()(clickedFriend, [self] {
                        // Closing the host dialog comes back to the friends list.
                        if (FriendsDialog* again = self.Get()) again->Open(again->onFriendClickedCallback);
                    });
                },
                [self, clickedFriend] {
                    // The name is text chosen by another user; escaping keeps any markup in it
                    // from changing how the question looks.
                    const std::string name = rt::RichText::Escape(clickedFriend->GetDisplayName());
                    // Answers and actions pair up by position: NO has no action and YES deletes.
                    // Keep both lists in the same order.
                    MessageDialog::ShowMessage(
                        Localized("dialogs.friends.message.confirmUnfriend", "Are you sure you want to unfriend {0}?", {name}),
                        {Localized("general.answers.no", "NO"), Localized("general.answers.yes", "YES")},
                        {nullptr, [self, clickedFriend] {
                             if (FriendsDialog* d = self.Get()) d->UnfriendAsync(clickedFriend).Detach();
                         }});
                }});
}

rt::Task<> FriendsDialog::UnfriendAsync(std::shared_ptr<FriendUserPublic> friendUser) {
    rt::Handle<FriendsDialog> self(this);
    // Raising the number before the wait discards any load already under way, whose answer could
    // still contain this friend and would bring the row back.
    ++generation_;
    ClearFriendsList();
    const bool deleted = co_await DeleteFriend()(friendUser);
    if (!deleted) MessageDialog::ShowMessage(Localized("general.errors.unknown", "Something went wrong. Please try again."));
    // Reloads after success and failure alike, so a friend who couldn't be deleted appears again.
    // If the dialog was closed meanwhile, PopulateFriendsList returns at once.
    if (FriendsDialog* d = self.Get()) d->PopulateFriendsList();
}

void FriendsDialog::BtnAddFriend_Click() { AddFriendAsync(std::nullopt).Detach(); }

rt::Task<> FriendsDialog::AddFriendAsync(std::optional<std::string> prefill) {
    rt::Handle<FriendsDialog> self(this);
    const std::string prompt = Localized("dialogs.friends.addFriendDialog.title", "Enter your friend's email\nor display name:");
    std::optional<std::string> value = co_await InputDialog::Open(prompt, prefill, rt::ContentType::STANDARD);
    // No value and an empty value both end the attempt without a request or a message.
    if (!value || value->empty()) co_return;
    const std::string typed = *value;
    // The request doesn't depend on the dialog, so it is sent even if the dialog was destroyed
    // while the user typed. Only the steps that touch the dialog check d.
    User::Result result = co_await SendFriendRequest()(typed);
    FriendsDialog* d = self.Get();
    if (result.first) {
        if (d) d->Hide().Detach();
        MessageDialog::ShowMessage(Localized("dialogs.friends.requestSent", "A friend request has been sent."));
        co_return;
    }
    // A failure without a code is reported as "NETWORK", which gives the key
    // "dialogs.friends.errors.NETWORK". A code with no entry in the string table shows its key as
    // the message.
    const std::string code = result.second.value_or("NETWORK");
    // The typed text is captured by value because this coroutine has finished by the time OK is
    // clicked. The retry starts a new AddFriendAsync, which opens the input again with that text,
    // provided the dialog still exists.
    MessageDialog::ShowMessage(LocalizedKey("dialogs.friends.errors." + code), {Localized("general.answers.ok", "OK")},
                               {[self, typed] {
                                    // OK tries again with the text typed.
                                    if (FriendsDialog* again = self.Get()) again->AddFriendAsync(typed).Detach();
                                }});
}
