#pragma once
// BottomBarButton: one button of the lobby's bottom navigation. Inactive it shows its icon;
// active, a raised green plate with the icon and the title grows in its place. Pressing an
// inactive button dims it and swells it a little until release. The count badge shines when
// it appears and every few seconds while shown. Main thread (the frame loop's).
//
// Every state change kills the running animation first, so a quick series of changes always
// ends in the state asked last.

#include <QAbstractButton>
#include <QString>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace lobby::ui {

class BottomBarButton final : public QAbstractButton {
 public:
  // The tween manager outlives the button. `icon`: an SVG file or resource.
  BottomBarButton(engine::TweenManager& tweens, const QString& title, const QString& icon,
                  QWidget* parent);
  ~BottomBarButton() override;

  // Animated: plays the (de)activation, and nothing when the state is unchanged.
  void SetButtonState(bool active, bool animate);
  void SetTitle(const QString& title);
  void InstantSetButtonState(bool active);
  void AnimateSetButtonState(bool active);
  bool IsActiveButton() const { return active_; }

  // The badge: shown exactly for a count above 0; it shines as it appears.
  void SetCount(int count);
  int Count() const { return count_; }
  bool BadgeShown() const { return count_ > 0; }
  bool BadgeShining() const { return shine_.IsValid() && shine_.IsActive(); }

  // What is drawn, for the views tests.
  double IconAlpha() const { return icon_alpha_; }
  double PlateScale() const { return plate_scale_; }
  double PlateAlpha() const { return plate_shown_ ? plate_alpha_ : 0.0; }
  double TitleAlpha() const { return title_alpha_; }
  double CaptionScale() const { return caption_scale_; }

  void OnPointerDown();
  void OnPointerUp();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Kill();
  void StartShine();
  engine::Tween Fade(double* value, double from, double to, double seconds);

  engine::TweenManager& tweens_;
  QString title_;
  QString icon_;
  bool active_ = false;
  bool pointer_down_ = false;
  bool plate_shown_ = false;
  double icon_alpha_ = 1.0;
  double plate_scale_ = 1.0;
  double plate_alpha_ = 1.0;
  double title_alpha_ = 0.0;
  double caption_scale_ = 1.0;
  int count_ = 0;
  double shine_at_ = 0.0;  // the light band's place across the badge, 0..1 (0 = none)
  engine::Sequence tween_;
  engine::Sequence shine_;
};

}  // namespace lobby::ui
