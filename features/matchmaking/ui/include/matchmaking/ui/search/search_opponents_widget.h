#pragma once
// The opponent-search screen "Search Opponents": the local player and the opponent seats
// face to face across the diagonal separators (two players left and right of one separator;
// four players left, top, right and bottom of two), the VS badge, each seat's stake and the
// pot, the coins that fly to the pot when the game starts, the rolling avatar carousel of an
// empty seat and the back button. Everything is painted from the animation state of
// SearchingOpponentsAnimation; avatars are the kit's (the picture of the seat's address, the
// initials on a colour until it comes) and a rolling seat cycles the kit's drawn built-in
// avatars. Passive: the presenter drives it through
// ISearchOpponentsView and hears the back button and the end of the final animation through
// the delegate. Main thread (the frame loop's).

#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/records/reward.h"
#include "engine/tween/tween_manager.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/widgets/avatar_view.h"
#include "matchmaking/views/search_animation.h"
#include "matchmaking/views/search_opponents_view.h"

namespace kit::ui {
class GameButton;
}  // namespace kit::ui

namespace matchmaking::ui {

// The animation state the widget paints (headless, in the views target).
using views::BetViewAnimator;
using views::CarouselImage;
using views::FindOpponentAnimationSettings;
using views::FindOpponentCarousel;
using views::PlayerViewAnimator;
using views::Point;
using views::SearchingOpponentsAnimation;

struct SearchOpponentsLook {
  QString searching = QString::fromUtf8("Searching\u2026");  // under an empty seat
  QString vs = "VS";
  QString back = "Back";  // the back button's name for screen readers (it shows an arrow)
};

class SearchOpponentsWidget;

// What a rolling seat's square shows: its two pictures, the strip's shift and the square.
struct StripFace {
  CarouselImage avatar;
  CarouselImage next;
  double shift = -1;
  QRectF square;
  friend bool operator==(const StripFace&, const StripFace&) = default;
};

class LocalSeatView final : public views::ILocalPlayerSeatView {
 public:
  explicit LocalSeatView(SearchOpponentsWidget& owner);
  void SetAvatar(const std::string& address) override;
  void SetName(const std::string& name) override;
  void SetLevel(const std::string& level) override;
  void SetAvatarFrame(const std::string& frame) override;

  CarouselImage avatar;
  std::string name;
  std::string level;
  std::string frame;
  kit::ui::AvatarPicture picture;

 private:
  SearchOpponentsWidget& owner_;
};

class OpponentSeatView final : public views::IOpponentSeatView {
 public:
  OpponentSeatView(SearchOpponentsWidget& owner, engine::TweenManager& tweens);
  void SetStatus(views::OpponentStatus status) override;
  void SetAvatar(const std::string& address) override;
  void SetName(const std::string& name) override;
  void SetLevel(const std::string& level) override;
  void SetLevelVisible(bool visible) override;
  void SetAvatarFrame(const std::string& frame) override;
  void FastResetCarousel() override;

  FindOpponentCarousel carousel;
  // The picture of the seat's address, which the carousel lands on.
  kit::ui::AvatarPicture picture;
  views::OpponentStatus status = views::OpponentStatus::Searching;
  std::string name;
  std::string level;
  std::string frame;
  bool level_visible = false;
  StripFace asked_face;  // the last repaint the strip asked for

 private:
  SearchOpponentsWidget& owner_;
};

class SearchOpponentsWidget final : public QWidget, public views::ISearchOpponentsView {
 public:
  // The tween manager outlives the widget.
  explicit SearchOpponentsWidget(engine::TweenManager& tweens, SearchOpponentsLook look = {},
                                 FindOpponentAnimationSettings settings = {},
                                 QWidget* parent = nullptr);
  ~SearchOpponentsWidget() override;

  // The sounds of the animations; silent without one.
  void SetSoundPlayer(std::shared_ptr<core::ISoundPlayer> sounds) { sounds_ = std::move(sounds); }

  void SetDelegate(views::ISearchOpponentsViewDelegate* delegate) override { delegate_ = delegate; }
  views::ILocalPlayerSeatView& LocalPlayer() override { return local_; }
  views::IOpponentSeatView& Opponent(int index) override;
  void SetBackButtonVisible(bool visible) override;
  void SetCurrency(core::RewardType currency) override;
  void SetupBet(std::int64_t bet, std::int64_t pool) override;
  void SetupTwoPlayersSearching() override;
  void SetupFourPlayersSearching() override;
  void StartInitialAnimation() override;
  void StartFinalAnimation() override;
  void ResetView() override;

  // For tests.
  SearchingOpponentsAnimation& Animator() { return animator_; }
  OpponentSeatView& Seat(int index) { return *opponents_.at(static_cast<std::size_t>(index)); }
  LocalSeatView& Local() { return local_; }
  kit::ui::GameButton& BackButton() const { return *back_; }
  bool TwoPlayersMode() const { return two_players_mode_; }
  core::RewardType Currency() const { return currency_; }

  void Changed() { update(); }
  // Where opponent seat `index` (0 to 2) draws its avatar now, in this widget's coordinates.
  QRectF OpponentAvatarRect(int index) const;
  // Runs whenever the seats move or the widget is resized (for widgets laid over the seats).
  void SetOnSeatsMoved(std::function<void()> on_moved) { on_seats_moved_ = std::move(on_moved); }
  // A seat's rolling strip moved: only its picture's square is drawn again, and only when the
  // move shows on screen.
  void StripChanged(OpponentSeatView& seat);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaySound(core::Sounds sound);
  // Where seat `seat` of the layout (0: the local player) draws its avatar, on whole pixels of
  // a device of `ratio`.
  QRectF AvatarRect(int seat, qreal ratio) const;

  engine::TweenManager& tweens_;
  SearchOpponentsLook look_;
  SearchingOpponentsAnimation animator_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  views::ISearchOpponentsViewDelegate* delegate_ = nullptr;
  LocalSeatView local_{*this};
  std::array<std::unique_ptr<OpponentSeatView>, 3> opponents_;
  kit::ui::GameButton* back_;
  std::function<void()> on_seats_moved_;
  // The finest pixel ratio the screen was painted at: a strip step asks for a repaint when it
  // shows at that ratio, so no screen it is shown on keeps a stale picture.
  qreal finest_ratio_ = 1;
  bool two_players_mode_ = true;
  core::RewardType currency_ = core::RewardType::Coins;
};

}  // namespace matchmaking::ui
