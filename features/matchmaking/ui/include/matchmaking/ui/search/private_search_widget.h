/*
 * Wraps a SearchOpponentsWidget and puts one PrivateSlotView in front of each of its three
 * opponent seats. Calls about the whole screen are handed down to the wrapped widget, while calls
 * about an opponent go to the slot that Opponent() returns. Events travel the other way: the
 * wrapper is itself a delegate type for the inner screen and passes back presses and the end of
 * the final animation to its own delegate, as it does with invites.
 */
#pragma once
// The private search "Search Opponents Private": the opponent search's screen, whose empty
// seats never roll, with an invite button over each empty slot and a turning loader over each
// slot held for an invited friend. Passive: the presenter drives it through
// ISearchOpponentsPrivateView. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/widgets/loader_animator.h"
#include "matchmaking/ui/search/search_opponents_widget.h"
#include "matchmaking/views/search_opponents_private_view.h"

namespace kit::ui {
class GameButton;
class Spinner;
}  // namespace kit::ui

namespace matchmaking::ui {

// Needed first because a slot refers to its owner and the owner in turn holds the slots.
class PrivateSearchWidget;

class PrivateSlotView final : public views::IPrivateOpponentView {
 public:
  PrivateSlotView(PrivateSearchWidget& owner, int index, engine::TweenManager& tweens);
  void SetStatus(views::PrivateSlotStatus status) override;
  void SetAvatar(const std::string& address) override;
  void SetName(const std::string& name) override;
  void SetLevel(const std::string& level) override;
  void SetAvatarFrame(const std::string& frame) override;

  views::PrivateSlotStatus Status() const { return status_; }
  kit::ui::GameButton& InviteButton() const { return *invite_; }
  bool LoaderShown() const;
  void Place(const QRectF& avatar);

 private:
  // A plain reference is enough: the owner holds its slots through unique_ptr, so they do not
  // outlive it.
  PrivateSearchWidget& owner_;
  int index_;
  kit::ui::GameButton* invite_;
  kit::ui::Spinner* spinner_;
  std::unique_ptr<kit::LoaderAnimator> loader_;
  views::PrivateSlotStatus status_ = views::PrivateSlotStatus::Empty;
};

// The inner screen's delegate interface is inherited privately, so outside code cannot treat this
// widget as that delegate, while its own members can still pass it on as one.
class PrivateSearchWidget final : public QWidget,
                                  public views::ISearchOpponentsPrivateView,
                                  private views::ISearchOpponentsViewDelegate {
 public:
  PrivateSearchWidget(engine::TweenManager& tweens, SearchOpponentsLook look,
                      QWidget* parent = nullptr);
  ~PrivateSearchWidget() override;

  void SetSoundPlayer(std::shared_ptr<core::ISoundPlayer> sounds) {
    search_->SetSoundPlayer(std::move(sounds));
  }
  void SetDelegate(views::ISearchOpponentsPrivateViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  views::ILocalPlayerSeatView& LocalPlayer() override { return search_->LocalPlayer(); }
  views::IPrivateOpponentView& Opponent(int index) override { return Slot(index); }
  void SetBackButtonVisible(bool visible) override { search_->SetBackButtonVisible(visible); }
  void SetCurrency(core::RewardType currency) override { search_->SetCurrency(currency); }
  void SetupBet(std::int64_t bet, std::int64_t pool) override { search_->SetupBet(bet, pool); }
  void SetupTwoPlayersSearching() override;
  void SetupFourPlayersSearching() override;
  void StartInitialAnimation() override { search_->StartInitialAnimation(); }
  void StartFinalAnimation() override { search_->StartFinalAnimation(); }

  // Valid indexes are 0 to 2. at() throws std::out_of_range for others, including -1, which the
  // cast turns into a huge number.
  PrivateSlotView& Slot(int index) { return *slots_.at(static_cast<std::size_t>(index)); }
  SearchOpponentsWidget& Search() const { return *search_; }
  // The index goes on unchanged, and without a delegate the invite is dropped.
  void OnInvite(int index) {
    if (delegate_) delegate_->OnInvite(index);
  }
  void PlaceSlots();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Being private does not stop the inner screen from calling this: the call goes through the
  // public interface and is dispatched virtually.
  void OnBackPressed() override {
    if (delegate_) delegate_->OnBackPressed();
  }
  void OnFinalAnimationComplete() override {
    if (delegate_) delegate_->OnFinalAnimationComplete();
  }
  void StopRolling();

  // The inline forwards above use this without a null check, so it must be set before any of them
  // is called.
  SearchOpponentsWidget* search_;
  std::array<std::unique_ptr<PrivateSlotView>, 3> slots_;
  views::ISearchOpponentsPrivateViewDelegate* delegate_ = nullptr;
};

}  // namespace matchmaking::ui
