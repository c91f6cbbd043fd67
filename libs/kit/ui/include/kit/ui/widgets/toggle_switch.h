#pragma once
// ToggleSwitch: an on/off switch (the settings' sound, music and theme switches): a rounded
// track, green when on, and a white knob that sits at the side of the state. Main thread.
//
// Animated (AnimateWith), SetOn slides the knob across and blends the track's colour.

#include <QAbstractButton>
#include <functional>
#include <memory>

#include "kit/widgets/switch_motion.h"

namespace kit::ui {

class ToggleSwitch : public QAbstractButton {
 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);
  ~ToggleSwitch() override;
  QSize sizeHint() const override;

  // The tweens outlive the switch.
  void AnimateWith(engine::TweenManager& tweens, engine::Seconds duration = engine::Seconds(0.2));
  // Checks or unchecks it, sliding when animated and `animate`.
  void SetOn(bool on, bool animate);
  // The knob between off (0) and on (1), as painted now.
  double KnobPosition() const;
  // The on side's share of the look, 0 to 1 (the track's green; a row's on and off words
  // cross-fade with it); `follow` hears each change.
  double OnAlpha() const;
  void FollowOnAlpha(std::function<void(double)> follow);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Look final : ISwitchLook {
    double KnobPosition() const override { return knob; }
    void SetKnobPosition(double p) override;
    double OnAlpha() const override { return on; }
    void SetOnAlpha(double a) override;
    void SetKnobActive(bool) override {}
    ToggleSwitch* owner = nullptr;
    double knob = 0;
    double on = 0;
  };

  Look look_;
  std::unique_ptr<SwitchMotion> motion_;
  std::function<void(double)> follow_;
};

}  // namespace kit::ui
