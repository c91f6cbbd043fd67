#pragma once
// A seat's panel: avatar (the kit's avatar picture), name, total, and the timer bar and number
// while it is this seat's turn. The active panel is outlined in gold and slightly larger.
// Main thread (the frame loop's).

#include <QGraphicsItem>
#include <QString>

#include "engine/tween/tween_manager.h"
#include "kit/ui/widgets/avatar_view.h"
#include "table/views/player_panel_view.h"

namespace game::ui {

// Whether `next` looks different from `shown` on a timer bar `bar_steps` steps wide: the
// presenter sends a face every frame, while the bar moves a step only every few frames.
bool TimerLooksDifferent(const views::TimerFace& shown, const views::TimerFace& next,
                         double bar_steps);

class PanelTimerItem;

// The card is kept as a device picture (it changes only with the seat's facts, yet a moving
// bone repaints the whole table); the timer, which changes every few frames, is drawn over it
// by a child item of its own.
class PanelItem final : public QGraphicsItem, public views::IPlayerPanelView {
 public:
  PanelItem(engine::TweenManager& tweens, QGraphicsItem* parent);
  void SetUnit(double unit);
  QRectF boundingRect() const override;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) override;

  void SetUsername(const std::string& name) override;
  void SetAvatar(const std::string& url) override;
  void SetAvatarState(views::AvatarState state) override;
  void SetFrame(const std::string&) override {}
  void SetActive(bool active) override;
  void SetScore(int score) override;
  void CountScoreTo(int target, float delay, float duration) override;
  void ShowTimer(const views::TimerFace& face) override;
  void PlayTimerAlert() override {}
  void StopTimerAlert() override {}
  views::TablePoint ScoreAnchor() const override;

 private:
  friend class PanelTimerItem;
  void PaintTimer(QPainter* p, QWidget* widget) const;
  void RepaintOwnArea();

  engine::TweenManager& tweens_;
  double unit_ = 1;
  QString name_;
  views::AvatarState state_ = views::AvatarState::Picture;
  kit::ui::AvatarPicture avatar_{[this] { update(); }};
  bool active_ = false;
  int shown_score_ = 0;
  views::TimerFace timer_;
  PanelTimerItem* timer_item_;  // a child: the card owns it
};

}  // namespace game::ui
