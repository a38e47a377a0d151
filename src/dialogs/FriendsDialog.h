// A registered user's friends with the time each was last seen; a friend is added by e-mail
// address or display name. A click on a friend opens a small menu (invite to a game, unfriend),
// or, when a caller opened the dialog as a picker, only hands that friend to the caller. Each
// load carries a generation, so an answer to an older opening or reload is dropped.
#pragma once

#include "net/User.h"
#include "net/UserPublic.h"
#include "runtime/Task.h"
#include "ui/ModalDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Button;
class Label;
}  // namespace rt

class FriendsDialog : public ModalDialog {
public:
    using OnFriendClickedCallback = std::function<void(std::shared_ptr<Zandrovia::FriendUserPublic>)>;

    OnFriendClickedCallback onFriendClickedCallback;
    rt::Handle<rt::SceneObject> scrollViewContent;
    rt::Handle<rt::Button> btnAddFriend;
    rt::SceneObject::Template template_friendRow = &FriendsDialog::BuildFriendRow;

    // The server calls and the host-game opening; tests hand in scripted ones.
    using FriendsRequest =
        std::function<rt::Task<std::optional<std::vector<std::shared_ptr<Zandrovia::FriendUserPublic>>>>()>;
    using DeleteRequest = std::function<rt::Task<bool>(std::shared_ptr<Zandrovia::FriendUserPublic>)>;
    using FriendRequest = std::function<rt::Task<Zandrovia::User::Result>(std::string)>;
    using HostGameOpening =
        std::function<void(std::shared_ptr<Zandrovia::FriendUserPublic>, std::function<void()> onCloseStarted)>;
    static FriendsRequest& GetFriends();
    static DeleteRequest& DeleteFriend();
    static FriendRequest& SendFriendRequest();
    static HostGameOpening& OpenHostGameDialog();

    static FriendsDialog* Create(rt::SceneObject* layer, bool landscape);
    // The friend row: a button with the one-line texts "txtFriendName" and "txtLastOnline", each
    // clipped to its column.
    static rt::SceneObject* BuildFriendRow(rt::SceneObject* parent);
    // A row's text of that name; none when the row has none.
    static rt::Label* RowLabel(rt::SceneObject* row, const std::string& name);

    void Init() override;
    void Open(OnFriendClickedCallback onFriendClickedCallback);
    void PopulateFriendsList();
    void OnFriendClickedDefaultCallback(std::shared_ptr<Zandrovia::FriendUserPublic> clickedFriend);
    void BtnAddFriend_Click();
    void ClearFriendsList();
    // The rows shown, in order.
    std::vector<rt::SceneObject*> Rows() const;

private:
    rt::Task<> PopulateAsync();
    rt::Task<> UnfriendAsync(std::shared_ptr<Zandrovia::FriendUserPublic> friendUser);
    rt::Task<> AddFriendAsync(std::optional<std::string> prefill);

    int generation_ = 0;
};
