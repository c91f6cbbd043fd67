#pragma once
// The presenters of the friends screen and of its edit and invite popups. Frame loop only.
//
// FriendRows shows items of the friends model as rows of one column and takes them away: a row
// holds the item's status subscription, so the subscription ends with the row and a second row
// of the same person (on another screen) never replaces it.
//
// FriendsPresenter: the requests and the friends in the model's order, a row added or removed
// with each item (friends and imported friends with the challenge button, requests with accept
// and decline); the empty notices follow the flags and the counts; the spinner the fetch.
// FriendsEditPopupPresenter: every friend but the imported ones, with the remove button.
// InviteFriendPopupPresenter: a snapshot of the friends, rebuilt on each new excluded list,
// without the excluded ids, with the invite button.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "friends/api/friends_data.h"
#include "friends/api/friends_excluded_from_invitation.h"
#include "friends/views/friends_views.h"

namespace friends {

// The row texts and the level line in the current language.
views::FriendRowTexts RowTexts();

class FriendRows {
 public:
  FriendRows(views::IFriendRowsView& column, views::IFriendRowDelegate& delegate)
      : column_(column), delegate_(delegate) {}
  ~FriendRows() { Clear(); }
  FriendRows(const FriendRows&) = delete;
  FriendRows& operator=(const FriendRows&) = delete;

  // A row at the end for the item; `type` empty leaves the row without buttons.
  void Show(const FriendPtr& item, std::optional<views::FriendItemType> type);
  void RemoveAt(std::size_t index);
  // The first row shown for `id`; false when there is none.
  bool RemoveId(int id);
  void Clear();
  std::size_t Count() const { return rows_.size(); }

 private:
  struct Row {
    views::IFriendRowView* view;
    int id;
    engine::Disposable status;
  };
  views::IFriendRowsView& column_;
  views::IFriendRowDelegate& delegate_;
  std::vector<Row> rows_;
};

// Fires the row buttons' signals on the bus.
class FriendRowSignals : public views::IFriendRowDelegate {
 public:
  explicit FriendRowSignals(std::shared_ptr<engine::SignalBus> bus) : bus_(std::move(bus)) {}
  void OnAccept(int id) override;
  void OnDecline(int id) override;
  void OnRemove(int id) override;
  void OnInvite(int id) override;
  void OnChallenge(int id) override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
};

class FriendsPresenter final : public core::DisposablePresenter,
                               private views::IFriendsViewDelegate {
 public:
  using Inject = engine::Inject<IReactiveFriendsData, views::IFriendsView, engine::SignalBus>;
  FriendsPresenter(std::shared_ptr<IReactiveFriendsData> data,
                   std::shared_ptr<views::IFriendsView> view,
                   std::shared_ptr<engine::SignalBus> bus);
  ~FriendsPresenter() override;

 private:
  void OnAddFriendsPressed() override;
  void OnEditFriendsPressed() override;
  void OnBackPressed() override;
  void OnPlayPressed() override;

  std::shared_ptr<IReactiveFriendsData> data_;
  std::shared_ptr<views::IFriendsView> view_;
  FriendRowSignals signals_;
  FriendRows friends_;
  FriendRows requests_;
};

class FriendsEditPopupPresenter final : public core::DisposablePresenter,
                                        private views::IFriendsPopupViewDelegate {
 public:
  using Inject = engine::Inject<IReactiveFriendsData, views::IFriendsPopupView, engine::SignalBus>;
  FriendsEditPopupPresenter(std::shared_ptr<IReactiveFriendsData> data,
                            std::shared_ptr<views::IFriendsPopupView> view,
                            std::shared_ptr<engine::SignalBus> bus);
  ~FriendsEditPopupPresenter() override;

 private:
  void OnClosePressed() override;
  void Show(const FriendPtr& item);
  void UpdateEmpty();

  std::shared_ptr<IReactiveFriendsData> data_;
  std::shared_ptr<views::IFriendsPopupView> view_;
  FriendRowSignals signals_;
  FriendRows rows_;
};

class InviteFriendPopupPresenter final : public core::DisposablePresenter,
                                         private views::IFriendsPopupViewDelegate {
 public:
  using Inject = engine::Inject<IReactiveFriendsData, views::IFriendsPopupView, engine::SignalBus,
                                FriendsExcludedFromInvitation>;
  InviteFriendPopupPresenter(std::shared_ptr<IReactiveFriendsData> data,
                             std::shared_ptr<views::IFriendsPopupView> view,
                             std::shared_ptr<engine::SignalBus> bus,
                             std::shared_ptr<FriendsExcludedFromInvitation> excluded);
  ~InviteFriendPopupPresenter() override;

 private:
  void OnClosePressed() override;
  void Rebuild(const ExcludedIds& excluded);

  std::shared_ptr<IReactiveFriendsData> data_;
  std::shared_ptr<views::IFriendsPopupView> view_;
  std::shared_ptr<FriendsExcludedFromInvitation> excluded_;
  FriendRowSignals signals_;
  FriendRows rows_;
};

}  // namespace friends
