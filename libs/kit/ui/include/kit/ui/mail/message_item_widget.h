#pragma once
// MessageItemWidget: one card of the mail screen. Collapsed it shows the date line, the
// title and a round arrow button; pressing the arrow expands the card to reveal the message's
// text and flips the arrow, pressing it again collapses it. The height and the arrow move on
// the frame loop's tweens. Main thread (the frame loop's).
//
// The designer's heights are measured on the phone's 1080-high canvas; the card draws them at
// 720/1080 of a unit each, so a collapsed card is about a fifth of the window high.

#include <QAbstractButton>
#include <QWidget>
#include <string>

#include "engine/tween/tween_manager.h"
#include "kit/mail/mail_views.h"
#include "kit/mail/message_item_animation.h"
#include "kit/ui/widgets/card.h"

namespace kit::ui {

class TextLabel;

// The card's expand button: a round plate with a chevron whose vertical scale the card
// animates (1 points down, -1 up).
class ExpandArrowButton final : public QAbstractButton {
 public:
  explicit ExpandArrowButton(QWidget* parent = nullptr);
  void SetScaleY(double scale);
  double ScaleY() const { return scale_y_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double scale_y_ = 1.0;
};

class MessageItemWidget final : public Card,
                                public mail::IMessageItemView,
                                private mail::IExpandableCard {
 public:
  // One canvas unit (the designer's) in the kit's units.
  static constexpr double kCanvasToUnits = 720.0 / 1080.0;

  // The tween manager outlives the card.
  explicit MessageItemWidget(engine::TweenManager& tweens, mail::MessageItemSettings settings = {},
                             QWidget* parent = nullptr);
  ~MessageItemWidget() override;

  void SetData(const std::string& text) override;
  void SetLabel(const std::string& text) override;
  void SetDescription(const std::string& text) override;
  void Switch() override;
  void Expand() override;
  void Collapse() override;
  void KillTweens() override;

  bool Expanded() const { return animation_.Expanded(); }
  // The card's height in canvas units, as the animation has it now.
  double CanvasHeight() const { return height_; }
  ExpandArrowButton& ArrowButton() const { return *arrow_; }
  // Whether the revealed text shows inside the card's face (wholly or in part).
  bool DescriptionVisible() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  double ContentHeight() const override;
  double MinimumHeight() const override { return height_; }
  void SetMinimumHeight(double height) override;
  double ArrowScaleY() const override { return arrow_->ScaleY(); }
  void SetArrowScaleY(double scale) override { arrow_->SetScaleY(scale); }
  double CanvasUnit() const;
  void Place();

  TextLabel* data_;
  TextLabel* label_;
  TextLabel* description_;
  ExpandArrowButton* arrow_;
  double height_;
  double laid_out_unit_ = 0.0;
  mail::MessageItemAnimation animation_;
};

}  // namespace kit::ui
