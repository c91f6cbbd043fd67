#pragma once
// The friends screens as their presenters see them: the friends screen (the requests and the
// friends, each a column of rows with its empty notice) and the popup that both the edit and
// the invite popups are (one column of rows). Passive: the presses go out through delegates,
// the rows' presses with the id the row was made for. Main thread (the frame loop's).

#include <string>

namespace friends::views {

// Which button group a row shows; exactly one shows at a time.
enum class FriendItemType { RemoveFriend = 0, ConfirmDecline = 1, Invite = 2, Challenge = 3 };

enum class FriendRowStatus { Offline = 0, Online = 1, Busy = 2 };

// The presses of a row's buttons, for the person the row was made for.
class IFriendRowDelegate {
 public:
  virtual ~IFriendRowDelegate() = default;
  virtual void OnAccept(int id) = 0;
  virtual void OnDecline(int id) = 0;
  virtual void OnRemove(int id) = 0;
  virtual void OnInvite(int id) = 0;
  virtual void OnChallenge(int id) = 0;
};

// The texts of a row's buttons and status, in the current language.
struct FriendRowTexts {
  std::string accept;
  std::string decline;
  std::string remove;
  std::string invite;
  std::string challenge;
  std::string online;
  std::string busy;
};

class IFriendRowView {
 public:
  virtual ~IFriendRowView() = default;
  virtual void SetName(const std::string& name) = 0;
  // The level line as shown ("Level 12").
  virtual void SetLevel(const std::string& text) = 0;
  virtual void SetItemType(FriendItemType type) = 0;
  // The picture at `url` (square), the built-in avatar for an empty one or a failed load.
  virtual void SetAvatar(const std::string& url) = 0;
  // Offline hides the status mark.
  virtual void SetStatus(FriendRowStatus status) = 0;
};

// A column of rows. Rows are reused: a removed row is hidden and its buttons report nothing
// until it is added again.
class IFriendRowsView {
 public:
  virtual ~IFriendRowsView() = default;
  // A row at the end of the column whose presses go to `delegate` with `id`; the column keeps
  // it until RemoveRow.
  virtual IFriendRowView& AddRow(int id, IFriendRowDelegate& delegate) = 0;
  virtual void RemoveRow(IFriendRowView& row) = 0;
  virtual void SetRowTexts(const FriendRowTexts& texts) = 0;
};

class IFriendsViewDelegate {
 public:
  virtual ~IFriendsViewDelegate() = default;
  virtual void OnAddFriendsPressed() = 0;
  virtual void OnEditFriendsPressed() = 0;
  virtual void OnBackPressed() = 0;
  virtual void OnPlayPressed() = 0;
};

struct FriendsTexts {
  std::string title;
  std::string requests;
  std::string friends;
  std::string no_requests;
  std::string no_friends;
  std::string add_friends;
  std::string edit_friends;
  std::string play;
  std::string back;
};

// The friends screen.
class IFriendsView {
 public:
  virtual ~IFriendsView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(IFriendsViewDelegate* delegate) = 0;
  virtual void SetTexts(const FriendsTexts& texts) = 0;
  virtual IFriendRowsView& Requests() = 0;
  virtual IFriendRowsView& Friends() = 0;
  virtual void ShowRequestsEmpty(bool show) = 0;
  virtual void ShowFriendsEmpty(bool show) = 0;
  // The spinner while the lists are being fetched.
  virtual void ShowLoading(bool show) = 0;
};

class IFriendsPopupViewDelegate {
 public:
  virtual ~IFriendsPopupViewDelegate() = default;
  // The close button and the dimmed backdrop.
  virtual void OnClosePressed() = 0;
};

struct FriendsPopupTexts {
  std::string title;
  std::string empty;  // shown when the column has no row
};

// The edit popup and the invite popup.
class IFriendsPopupView {
 public:
  virtual ~IFriendsPopupView() = default;
  virtual void SetDelegate(IFriendsPopupViewDelegate* delegate) = 0;
  virtual void SetTexts(const FriendsPopupTexts& texts) = 0;
  virtual IFriendRowsView& Rows() = 0;
  virtual void ShowEmpty(bool show) = 0;
};

}  // namespace friends::views
