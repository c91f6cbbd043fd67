#pragma once
// NotificationLabel: a small gold tag ("NEW", "FREE") that pops into place and then shines,
// for a screen to put on a button. Nothing in the lobby calls it on its own: a screen plays it
// when the thing it marks appears. Main thread (the frame loop's).
//
// PlayAppearSequence does nothing while an appearance has been played and not reset: after
// initial_pause it stretches to full width and height (each along its curve), waits pause and
// sweeps its shine once. ResetView stops all that and shrinks it back to the hidden scale.

#include <QString>
#include <QWidget>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace lobby::ui {

struct NotificationLabelLook {
  double appear_duration_x = 0.2;
  double appear_duration_y = 0.2;
  double pause_duration = 0.1;
  double initial_pause_duration = 0.7;
  engine::Easing x_curve = engine::Ease::OutBack;
  engine::Easing y_curve = engine::Ease::OutBack;
  double hide_scale_x = 0.0;  // the scale it hides at
  double hide_scale_y = 0.0;
};

class NotificationLabel final : public QWidget {
 public:
  // The tween manager outlives the label.
  NotificationLabel(engine::TweenManager& tweens, const QString& text, QWidget* parent,
                    NotificationLabelLook look = {});
  ~NotificationLabel() override;

  void PlayAppearSequence();
  void ResetView();

  bool Appeared() const { return appear_; }
  double ScaleX() const { return scale_x_; }
  double ScaleY() const { return scale_y_; }
  bool Shining() const { return shine_at_ > 0.0; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Kill();

  engine::TweenManager& tweens_;
  QString text_;
  NotificationLabelLook look_;
  bool appear_ = false;
  double scale_x_;
  double scale_y_;
  double shine_at_ = 0.0;
  engine::Sequence sequence_;
  engine::Tween shine_;
};

}  // namespace lobby::ui
