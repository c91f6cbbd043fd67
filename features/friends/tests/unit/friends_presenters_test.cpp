// The friends screens' presenters over fake views: which button group each relation gets on
// each screen, rows that follow additions and removals of the model one for one, the empty
// notices, the invite popup's excluded ids, and the presses reaching their signals.

#include "friends/presenters/friends_presenters.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/signals/app_signals.h"
#include "engine/signal_bus.h"
#include "friends/api/friends_data.h"
#include "friends/signals/friends_signals.h"

namespace friends {
namespace {

using views::FriendItemType;
using views::FriendRowStatus;

// Keeps the last name, type and status it was given and drops level and avatar. The type stays
// empty until SetItemType is called, which is how a row without a button group can be told from
// one that has it.
struct FakeRow final : views::IFriendRowView {
  int id = 0;
  views::IFriendRowDelegate* delegate = nullptr;
  std::string name;
  std::optional<FriendItemType> type;
  FriendRowStatus status = FriendRowStatus::Offline;
  void SetName(const std::string& n) override { name = n; }
  void SetLevel(const std::string&) override {}
  void SetItemType(FriendItemType t) override { type = t; }
  void SetAvatar(const std::string&) override {}
  void SetStatus(FriendRowStatus s) override { status = s; }
};

struct FakeColumn final : views::IFriendRowsView {
  // Each row has its own allocation, so the reference handed out by AddRow stays valid while the
  // vector grows or other rows are erased.
  std::vector<std::unique_ptr<FakeRow>> rows;
  views::IFriendRowView& AddRow(int id, views::IFriendRowDelegate& delegate) override {
    rows.push_back(std::make_unique<FakeRow>());
    rows.back()->id = id;
    rows.back()->delegate = &delegate;
    return *rows.back();
  }
  void RemoveRow(views::IFriendRowView& row) override {
    // Matches by address and not by id, so handing back the wrong row shows up as the wrong id
    // missing from Ids().
    std::erase_if(rows, [&row](const auto& r) { return r.get() == &row; });
  }
  void SetRowTexts(const views::FriendRowTexts&) override {}
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& r : rows) ids.push_back(r->id);
    return ids;
  }
  FakeRow& Row(int id) {
    for (auto& r : rows) {
      if (r->id == id) return *r;
    }
    // A missing row ends the test with an exception, since there is no row to return a reference
    // to.
    throw std::out_of_range("no row");
  }
};

// The flags start false, so an expected true proves that the presenter called the view. The
// delegate is a plain pointer: a test may press through it only while the presenter that set it is
// alive.
struct FakeScreen final : views::IFriendsView {
  FakeColumn requests, friends;
  bool requests_empty = false, friends_empty = false, loading = false;
  views::IFriendsViewDelegate* delegate = nullptr;
  void SetDelegate(views::IFriendsViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::FriendsTexts&) override {}
  views::IFriendRowsView& Requests() override { return requests; }
  views::IFriendRowsView& Friends() override { return friends; }
  void ShowRequestsEmpty(bool show) override { requests_empty = show; }
  void ShowFriendsEmpty(bool show) override { friends_empty = show; }
  void ShowLoading(bool show) override { loading = show; }
};

struct FakePopup final : views::IFriendsPopupView {
  FakeColumn rows;
  bool empty = false;
  views::IFriendsPopupViewDelegate* delegate = nullptr;
  void SetDelegate(views::IFriendsPopupViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::FriendsPopupTexts&) override {}
  views::IFriendRowsView& Rows() override { return rows; }
  void ShowEmpty(bool show) override { empty = show; }
};

// The relation has no default because the button group and the popup filters depend on it; the
// status matters only to the tests that pass one.
FriendPtr Item(int id, FriendRelationType relation,
               FriendStatusType status = FriendStatusType::Offline) {
  auto item = std::make_shared<FriendItem>();
  item->SetId(id);
  item->SetUsername("Player " + std::to_string(id));
  item->SetRelationType(relation);
  item->SetStatus(status);
  return item;
}

// Gives each test its own bus and model, and turns the signals the presenters fire into short
// lines of text. The lines go into one vector, so comparing it checks the payloads, the order and
// the absence of extra signals together.
struct Presenters : ::testing::Test {
  Presenters() {
    // The signals are declared first, and only then does Note subscribe to them.
    bus->DeclareSignal<AcceptRequestSignal>();
    bus->DeclareSignal<ChallengeSignal>();
    bus->DeclareSignal<PrepareRemoveFriendSignal>();
    bus->DeclareSignal<PrepareInviteFriendSignal>();
    bus->DeclareSignal<ShowEditFriendsListPopupSignal>();
    bus->DeclareSignal<CloseInviteFriendPopupSignal>();
    bus->DeclareSignal<core::ShareInvitationLinkSignal>();
    bus->DeclareSignal<core::HomeSignal>();
    bus->DeclareSignal<core::PlayPrivateSignal>();
    bus->DeclareSignal<core::HardwareBackPressSignal>();
    Note<AcceptRequestSignal>([](auto& s) {
      return "accept " + std::to_string(s.player_id) + (s.agree ? " yes" : " no");
    });
    Note<ChallengeSignal>([](auto& s) { return "challenge " + std::to_string(s.player_id); });
    Note<PrepareRemoveFriendSignal>(
        [](auto& s) { return "remove " + std::to_string(s.player_id); });
    Note<PrepareInviteFriendSignal>(
        [](auto& s) { return "invite " + std::to_string(s.player_id); });
    Note<ShowEditFriendsListPopupSignal>([](auto&) { return std::string("edit"); });
    Note<CloseInviteFriendPopupSignal>([](auto&) { return std::string("close invite"); });
    Note<core::ShareInvitationLinkSignal>([](auto&) { return std::string("share"); });
    Note<core::HomeSignal>([](auto&) { return std::string("home"); });
    Note<core::PlayPrivateSignal>([](auto&) { return std::string("play private"); });
    Note<core::HardwareBackPressSignal>([](auto&) { return std::string("back"); });
  }
  // Takes a function that turns a signal into text and copies it into the subscription, so a
  // temporary lambda can be passed. The subscription also captures this and must not outlive the
  // fixture.
  template <class T, class F>
  void Note(F text) {
    watches.Add(bus->Subscribe<T>([this, text](T& s) { fired.push_back(text(s)); }));
  }
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FriendsData> data = std::make_shared<FriendsData>();
  std::vector<std::string> fired;
  // Declared last and so destroyed first, before the vector and the bus that the subscriptions
  // use.
  engine::CompositeDisposable watches;
};

// The screen's presenter is built before the model is filled, so its rows come from add
// notifications. The two popup presenters are built afterwards and have to make their rows from
// what the lists already hold.
TEST_F(Presenters, EachScreenGivesEachRelationItsButtons) {
  using R = FriendRelationType;
  auto screen = std::make_shared<FakeScreen>();
  auto edit = std::make_shared<FakePopup>();
  auto invite = std::make_shared<FakePopup>();
  // No list is set on it, so the invite popup leaves nobody out.
  auto excluded = std::make_shared<FriendsExcludedFromInvitation>();
  FriendsPresenter friends(data, screen, bus);
  data->FriendsList().Add(Item(1, R::Friendship));
  data->FriendsList().Add(Item(2, R::ImportedFriends));
  data->FriendsList().Add(Item(3, R::RecentOpponent));
  data->RequestsList().Add(Item(4, R::FriendRequest));
  FriendsEditPopupPresenter edit_presenter(data, edit, bus);
  InviteFriendPopupPresenter invite_presenter(data, invite, bus, excluded);

  // Compared with a row whose type was never set: the recent opponent gets a row on the screen but
  // no button group.
  const std::optional<FriendItemType> none;
  const std::map<int, std::optional<FriendItemType>> screen_types = {
      {1, FriendItemType::Challenge}, {2, FriendItemType::Challenge}, {3, none}};
  for (const auto& [id, type] : screen_types) EXPECT_EQ(screen->friends.Row(id).type, type) << id;
  EXPECT_EQ(screen->requests.Row(4).type, FriendItemType::ConfirmDecline);
  EXPECT_EQ(edit->rows.Ids(), (std::vector<int>{1, 3})) << "imported friends are not removable";
  EXPECT_EQ(edit->rows.Row(1).type, FriendItemType::RemoveFriend);
  // Person 2 shows how the screens differ: Challenge on the friends screen, no row in the edit
  // popup, Invite here.
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(invite->rows.Row(2).type, FriendItemType::Invite);

  // Accept and decline travel in one signal type and differ only in its agree flag, hence "yes"
  // and "no" in the expected lines.
  screen->requests.Row(4).delegate->OnAccept(4);
  screen->requests.Row(4).delegate->OnDecline(4);
  screen->friends.Row(1).delegate->OnChallenge(1);
  edit->rows.Row(3).delegate->OnRemove(3);
  invite->rows.Row(2).delegate->OnInvite(2);
  screen->delegate->OnAddFriendsPressed();
  screen->delegate->OnEditFriendsPressed();
  screen->delegate->OnBackPressed();
  screen->delegate->OnPlayPressed();
  // The edit popup closes by firing the hardware back signal, while the invite popup has a close
  // signal of its own. The expected lines are therefore "back" and "close invite".
  edit->delegate->OnClosePressed();
  invite->delegate->OnClosePressed();
  // Eleven presses give eleven lines in press order, so a press that fired twice or not at all
  // would fail here.
  EXPECT_EQ(fired, (std::vector<std::string>{"accept 4 yes", "accept 4 no", "challenge 1",
                                             "remove 3", "invite 2", "share", "edit", "home",
                                             "play private", "back", "close invite"}));
}

TEST_F(Presenters, RowsFollowTheModelAndTheEmptyNoticesItsCounts) {
  using R = FriendRelationType;
  auto screen = std::make_shared<FakeScreen>();
  auto edit = std::make_shared<FakePopup>();
  FriendsPresenter friends(data, screen, bus);
  FriendsEditPopupPresenter edit_presenter(data, edit, bus);
  // Nothing has been added yet, so the notices must be set while the presenters are being
  // constructed and not only on a later change.
  EXPECT_TRUE(screen->requests_empty);
  EXPECT_TRUE(screen->friends_empty);
  EXPECT_TRUE(edit->empty);

  data->RequestsList().Add(Item(9, R::FriendRequest));
  EXPECT_FALSE(screen->requests_empty) << "the first request hides the notice";
  for (int id : {1, 2, 3})
    data->FriendsList().Add(Item(id, R::Friendship, FriendStatusType::Online));
  EXPECT_FALSE(screen->friends_empty);
  EXPECT_FALSE(edit->empty);

  // A status change keeps the row and shows the new status; offline hides the mark.
  FakeRow* second = &screen->friends.Row(2);
  EXPECT_EQ(second->status, FriendRowStatus::Online);
  // Index 1 holds person 2. The list itself does not change, so the new status can reach the rows
  // only through the item.
  data->FriendsList()[1]->SetStatus(FriendStatusType::Offline);
  // The same address means the row was updated in place and not removed and added again.
  EXPECT_EQ(&screen->friends.Row(2), second);
  EXPECT_EQ(second->status, FriendRowStatus::Offline);
  EXPECT_EQ(edit->rows.Row(2).status, FriendRowStatus::Offline)
      << "each row holds its own status subscription";

  // Takes person 2 out of 1, 2, 3; the rows on both sides of it must stay.
  data->FriendsList().RemoveAt(1);
  EXPECT_EQ(screen->friends.Ids(), (std::vector<int>{1, 3})) << "exactly its row goes";
  EXPECT_EQ(edit->rows.Ids(), (std::vector<int>{1, 3}));
  // This was the only request, so its removal has to bring the notice back.
  data->RequestsList().RemoveAt(0);
  EXPECT_TRUE(screen->requests.rows.empty());
  EXPECT_TRUE(screen->requests_empty);

  // The loading mark follows the model's flag alone: no reply or list change is involved.
  data->SetIsRequestingFriendList(true);
  EXPECT_TRUE(screen->loading);
  data->SetIsRequestingFriendList(false);
  EXPECT_FALSE(screen->loading);
}

TEST_F(Presenters, TheInvitePopupLeavesOutTheExcludedAndIsRebuiltOnEachList) {
  using R = FriendRelationType;
  auto invite = std::make_shared<FakePopup>();
  auto excluded = std::make_shared<FriendsExcludedFromInvitation>();
  for (int id : {1, 2, 3}) data->FriendsList().Add(Item(id, R::Friendship));
  // Set before the presenter exists, so the presenter has to read the current list when it is
  // built and not just wait for the next one.
  excluded->SetExcluded(std::vector<int>{2});
  InviteFriendPopupPresenter presenter(data, invite, bus, excluded);
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{1, 3})) << "the list set before the popup";

  // The model is now 1, 2, 3, 4 while the rows remain 1 and 3: additions do not reach this popup,
  // although removals do.
  data->FriendsList().Add(Item(4, R::Friendship));
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{1, 3})) << "a snapshot until the next list";
  data->FriendsList().RemoveAt(1);  // 2, excluded: nothing to take away
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{1, 3}));
  // The model was 1, 3, 4 before this call, so index 1 is now a person who has a row.
  data->FriendsList().RemoveAt(1);  // 3
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{1}));

  // The model holds 1 and 4. The rebuild drops 1, and 4, added earlier without a row, appears for
  // the first time.
  excluded->SetExcluded(std::vector<int>{1});
  EXPECT_EQ(invite->rows.Ids(), (std::vector<int>{4}));
  // Both remaining friends are excluded, so the notice has to follow the rows shown and not the
  // size of the model's list.
  excluded->SetExcluded(std::vector<int>{1, 4});
  EXPECT_TRUE(invite->rows.rows.empty());
  EXPECT_TRUE(invite->empty);
}

}  // namespace
}  // namespace friends
