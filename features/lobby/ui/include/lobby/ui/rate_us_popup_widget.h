#pragma once
// The rate-us popup: a dimmed screen whose outside area closes it, a card with the question,
// three faces (the chosen one lit and ringed, the others faded), and once a face is chosen
// the call to action over the send button (small for a mail, as wide as the faces for the
// store); the round close button on the card's corner. Main thread.
//
// With tweens the chosen face colours in over a second while the others grey out over 0.3 s,
// the card makes room for the chosen face's call to action over 0.3 s and the button takes its
// width over 0.15 s; without, each change shows at once.

#include <QWidget>
#include <array>

#include "engine/tween/tween_manager.h"
#include "lobby/views/rate_us_view.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class HitArea;
class TextLabel;
}  // namespace kit::ui

class QAbstractButton;

namespace lobby::ui {

// Object names of the controls, for finding them in a running window.
inline constexpr const char* kRateUsFaceNames[] = {"RateUsDisappointed", "RateUsAverage",
                                                   "RateUsExcellent"};
inline constexpr const char* kRateUsSendName = "RateUsSend";
inline constexpr const char* kRateUsCloseName = "RateUsClose";

class RateUsPopupWidget final : public QWidget, public views::IRateUsView {
 public:
  explicit RateUsPopupWidget(QWidget* parent = nullptr);
  // The faces fade and the card and its button resize on the tweens, which outlive the popup.
  explicit RateUsPopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~RateUsPopupWidget() override;

  void SetDelegate(views::IRateUsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::RateUsTexts& texts) override;
  void Show(const views::RateUsViewState& state) override;

  QAbstractButton& Face(views::RateFace face) const;
  // Whether the face is shown lit (the chosen one).
  bool FaceLit(views::RateFace face) const;
  // How far the face's colours show (0 grey, 1 coloured).
  double FaceColour(views::RateFace face) const;
  kit::ui::GameButton& SendButton() const { return *send_; }
  const kit::ui::TextLabel& CallToAction() const { return *call_to_action_; }
  kit::ui::CloseButton& Close() const { return *close_; }
  kit::ui::HitArea& OutsideArea() const { return *outside_; }
  QRect CardGeometry() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();
  void KillMotion();

  views::IRateUsViewDelegate* delegate_ = nullptr;
  views::RateUsViewState state_;
  engine::TweenManager* tweens_ = nullptr;
  double bottom_height_ = 0;  // units
  double button_width_ = 0;   // units
  engine::Tween layout_tween_;
  engine::Tween button_tween_;
  std::array<engine::Tween, 3> face_fades_{};
  kit::ui::HitArea* outside_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  kit::ui::TextLabel* title_ = nullptr;
  std::array<QAbstractButton*, 3> faces_{};
  kit::ui::TextLabel* call_to_action_ = nullptr;
  kit::ui::GameButton* send_ = nullptr;
  kit::ui::CloseButton* close_ = nullptr;
};

}  // namespace lobby::ui
