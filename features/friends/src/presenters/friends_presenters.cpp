/*
 * Shows the friends model on the friends screen and in its two popups, and turns presses into
 * signals. The presenters subscribe to the reactive lists, so a change made by a command reaches
 * the view without the command knowing of it. FriendRows holds the rows of one column together
 * with their status subscriptions, and FriendRowSignals turns a row's buttons into signals
 * carrying the friend's id. A presenter registers as its view's delegate when built and must
 * withdraw when destroyed.
 */
#include "friends/presenters/friends_presenters.h"

#include <algorithm>
#include <string>

#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "friends/signals/friends_signals.h"

namespace friends {
namespace {

using views::FriendItemType;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// Falls back to the bare number when the translated pattern can't be formatted: level 12 with a
// pattern like "Level {0}" gives "Level 12", otherwise just "12".
std::string LevelText(int level) {
  const std::string args[] = {std::to_string(level)};
  return core::TryFormatComposite(T("friends/level"), args).value_or(args[0]);
}

// The status arrives as an integer cast to the enum, so a number that matches no case is possible;
// it leaves the switch and is shown as offline.
views::FriendRowStatus RowStatus(FriendStatusType status) {
  switch (status) {
    case FriendStatusType::Online:
      return views::FriendRowStatus::Online;
    case FriendStatusType::Busy:
      return views::FriendRowStatus::Busy;
    case FriendStatusType::Offline:
      break;
  }
  return views::FriendRowStatus::Offline;
}

// The friends screen's button group for a relation; none for a recent opponent.
std::optional<FriendItemType> ScreenType(FriendRelationType relation) {
  switch (relation) {
    case FriendRelationType::ImportedFriends:
    case FriendRelationType::Friendship:
      return FriendItemType::Challenge;
    case FriendRelationType::FriendRequest:
      return FriendItemType::ConfirmDecline;
    case FriendRelationType::RecentOpponent:
      break;
  }
  return std::nullopt;
}

views::FriendsPopupTexts PopupTexts(std::string_view title) {
  return {T(title), T("friends/popup_empty")};
}

}  // namespace

// The texts are matched to fields by position, so their order must follow the declaration of
// views::FriendRowTexts.
views::FriendRowTexts RowTexts() {
  return {T("friends/accept"),    T("friends/decline"), T("friends/remove"), T("friends/invite"),
          T("friends/challenge"), T("friends/online"),  T("friends/busy")};
}

// Appends the row to both the column and rows_, so an index in rows_ is also the order of showing.
// The item must not be null; a missing name or avatar becomes an empty text.
void FriendRows::Show(const FriendPtr& item, std::optional<views::FriendItemType> type) {
  views::IFriendRowView& row = column_.AddRow(item->Id(), delegate_);
  row.SetName(item->Username().value_or(""));
  row.SetLevel(LevelText(item->Level()));
  // Without a type the call is skipped and the row keeps the state the view gave it.
  if (type) row.SetItemType(*type);
  row.SetAvatar(item->Avatar().value_or(""));
  // The callback captures the address of the view's row, not of the Row entry, so growth of rows_
  // can't invalidate it. It does require the subscription to end before the view drops that row.
  engine::Disposable status = item->StatusReactive().Value().Subscribe(
      [view = &row](const FriendStatusType& value) { view->SetStatus(RowStatus(value)); });
  rows_.push_back({&row, item->Id(), std::move(status)});
}

// An index past the end is ignored. The entry is moved out before the erase, because its
// subscription and view pointer are still needed afterwards.
void FriendRows::RemoveAt(std::size_t index) {
  if (index >= rows_.size()) return;
  Row row = std::move(rows_[index]);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  // The subscription ends before the row is removed, otherwise a status change could reach a row
  // that no longer exists.
  row.status.Dispose();
  column_.RemoveRow(*row.view);
}

// Removes the first row with this id and returns false when there is none, which callers may
// ignore for friends that were never given a row.
bool FriendRows::RemoveId(int id) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.id == id; });
  if (it == rows_.end()) return false;
  RemoveAt(static_cast<std::size_t>(it - rows_.begin()));
  return true;
}

// Works from the last row backwards, so no erase has to shift the entries behind it.
void FriendRows::Clear() {
  while (!rows_.empty()) RemoveAt(rows_.size() - 1);
}

void FriendRowSignals::OnAccept(int id) {
  bus_->Fire(AcceptRequestSignal{id, true});
}
void FriendRowSignals::OnDecline(int id) {
  bus_->Fire(AcceptRequestSignal{id, false});
}
void FriendRowSignals::OnRemove(int id) {
  bus_->Fire(PrepareRemoveFriendSignal{id});
}
void FriendRowSignals::OnInvite(int id) {
  bus_->Fire(PrepareInviteFriendSignal{id});
}
void FriendRowSignals::OnChallenge(int id) {
  bus_->Fire(ChallengeSignal{id});
}

// Members are initialised in declaration order, so view_ and signals_ must be declared ahead of
// friends_ and requests_, which use them. The bus is copied, not moved, because it is needed
// twice.
FriendsPresenter::FriendsPresenter(std::shared_ptr<IReactiveFriendsData> data,
                                   std::shared_ptr<views::IFriendsView> view,
                                   std::shared_ptr<engine::SignalBus> bus)
    : DisposablePresenter(bus),
      data_(std::move(data)),
      view_(std::move(view)),
      signals_(bus),
      friends_(view_->Friends(), signals_),
      requests_(view_->Requests(), signals_) {
  view_->SetTexts({T("friends/title"), T("friends/requests"), T("friends/friends"),
                   T("friends/no_requests"), T("friends/no_friends"), T("friends/add"),
                   T("friends/edit"), T("friends/play"), T("friends/back")});
  view_->Friends().SetRowTexts(RowTexts());
  view_->Requests().SetRowTexts(RowTexts());
  view_->SetDelegate(this);
  // Items already listed are shown too, so a screen made after a fetch is complete.
  for (const FriendPtr& item : data_->Friends())
    friends_.Show(item, ScreenType(item->RelationType()));
  for (const FriendPtr& item : data_->Requests()) {
    requests_.Show(item, ScreenType(item->RelationType()));
  }
  disposables_.Add(data_->Friends().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<FriendPtr>& e) {
        friends_.Show(e.value, ScreenType(e.value->RelationType()));
      }));
  disposables_.Add(data_->Requests().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<FriendPtr>& e) {
        requests_.Show(e.value, ScreenType(e.value->RelationType()));
      }));
  // Removal by index works here because every listed item has a row and new rows go to the end, so
  // model and row positions agree. Filtering rows or inserting items in the middle of the list
  // would break that; the popups filter and therefore remove by id.
  disposables_.Add(data_->Friends().ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<FriendPtr>& e) { friends_.RemoveAt(e.index); }));
  disposables_.Add(data_->Requests().ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<FriendPtr>& e) { requests_.RemoveAt(e.index); }));
  // The empty notice has two sources, the active flag and the item count below; the latest event
  // decides what is shown.
  disposables_.Add(data_->IsRequestsActive().Value().Subscribe(
      [this](const bool& active) { view_->ShowRequestsEmpty(!active); }));
  disposables_.Add(data_->IsFriendsActive().Value().Subscribe(
      [this](const bool& active) { view_->ShowFriendsEmpty(!active); }));
  disposables_.Add(data_->Friends().ObserveCountChanged().Subscribe(
      [this](const std::size_t& count) { view_->ShowFriendsEmpty(count == 0); }));
  disposables_.Add(data_->Requests().ObserveCountChanged().Subscribe(
      [this](const std::size_t& count) { view_->ShowRequestsEmpty(count == 0); }));
  // The loading state follows the flag that the fetch raises and the reply's handler lowers, on
  // failure as well.
  disposables_.Add(data_->IsRequestingFriendList().Value().Subscribe(
      [this](const bool& requesting) { view_->ShowLoading(requesting); }));
}

// The view is shared and may outlive the presenter, so the delegate is withdrawn first. The
// subscriptions capture this and are cleared before the members they use are destroyed.
FriendsPresenter::~FriendsPresenter() {
  view_->SetDelegate(nullptr);
  disposables_.Clear();
}

void FriendsPresenter::OnAddFriendsPressed() {
  signal_bus_->Fire(core::ShareInvitationLinkSignal{});
}
void FriendsPresenter::OnEditFriendsPressed() {
  signal_bus_->Fire(ShowEditFriendsListPopupSignal{});
}
void FriendsPresenter::OnBackPressed() {
  signal_bus_->Fire(core::HomeSignal{});
}
void FriendsPresenter::OnPlayPressed() {
  signal_bus_->Fire(core::PlayPrivateSignal{});
}

FriendsEditPopupPresenter::FriendsEditPopupPresenter(std::shared_ptr<IReactiveFriendsData> data,
                                                     std::shared_ptr<views::IFriendsPopupView> view,
                                                     std::shared_ptr<engine::SignalBus> bus)
    : DisposablePresenter(bus),
      data_(std::move(data)),
      view_(std::move(view)),
      signals_(bus),
      rows_(view_->Rows(), signals_) {
  view_->SetTexts(PopupTexts("friends/edit_title"));
  view_->Rows().SetRowTexts(RowTexts());
  view_->SetDelegate(this);
  disposables_.Add(data_->Friends().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<FriendPtr>& e) { Show(e.value); }));
  for (const FriendPtr& item : data_->Friends()) Show(item);
  // Rows are removed by id because imported friends have none here. With friends 1, imported 2 and
  // friend 5, the last is item 2 of the model but row 1 of the popup.
  disposables_.Add(data_->Friends().ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<FriendPtr>& e) {
        rows_.RemoveId(e.value->Id());
        UpdateEmpty();
      }));
  // Needed for a list that is empty or holds imported friends only: Show then never gets as far as
  // its own UpdateEmpty call.
  UpdateEmpty();
}

FriendsEditPopupPresenter::~FriendsEditPopupPresenter() {
  view_->SetDelegate(nullptr);
  disposables_.Clear();
}

void FriendsEditPopupPresenter::Show(const FriendPtr& item) {
  // Friends of the social network are not the game's to remove.
  if (item->RelationType() == FriendRelationType::ImportedFriends) return;
  rows_.Show(item, FriendItemType::RemoveFriend);
  UpdateEmpty();
}

void FriendsEditPopupPresenter::UpdateEmpty() {
  view_->ShowEmpty(rows_.Count() == 0);
}

void FriendsEditPopupPresenter::OnClosePressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal{});
}

InviteFriendPopupPresenter::InviteFriendPopupPresenter(
    std::shared_ptr<IReactiveFriendsData> data, std::shared_ptr<views::IFriendsPopupView> view,
    std::shared_ptr<engine::SignalBus> bus, std::shared_ptr<FriendsExcludedFromInvitation> excluded)
    : DisposablePresenter(bus),
      data_(std::move(data)),
      view_(std::move(view)),
      excluded_(std::move(excluded)),
      signals_(bus),
      rows_(view_->Rows(), signals_) {
  view_->SetTexts(PopupTexts("friends/invite_title"));
  view_->Rows().SetRowTexts(RowTexts());
  view_->SetDelegate(this);
  // The constructor adds no rows itself; they come from Rebuild, which runs for each set of
  // excluded ids this subscription delivers.
  disposables_.Add(
      excluded_->Excluded().Value().Subscribe([this](const ExcludedIds& ids) { Rebuild(ids); }));
  // Only removals are observed, so a friend added meanwhile appears with the next Rebuild. An
  // excluded friend has no row, and RemoveId then changes nothing.
  disposables_.Add(data_->Friends().ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<FriendPtr>& e) {
        rows_.RemoveId(e.value->Id());
        view_->ShowEmpty(rows_.Count() == 0);
      }));
}

InviteFriendPopupPresenter::~InviteFriendPopupPresenter() {
  view_->SetDelegate(nullptr);
  disposables_.Clear();
}

// Starts from an empty column, so repeated calls leave no duplicates. With friends 1, 2 and 3 and
// the excluded id 2, the rows are 1 and 3; an unset value excludes nobody.
void InviteFriendPopupPresenter::Rebuild(const ExcludedIds& excluded) {
  rows_.Clear();
  for (const FriendPtr& item : data_->Friends()) {
    if (excluded && std::find(excluded->begin(), excluded->end(), item->Id()) != excluded->end()) {
      continue;
    }
    rows_.Show(item, FriendItemType::Invite);
  }
  view_->ShowEmpty(rows_.Count() == 0);
}

void InviteFriendPopupPresenter::OnClosePressed() {
  signal_bus_->Fire(CloseInviteFriendPopupSignal{});
}

}  // namespace friends
