#pragma once
// The rate-us popup: a dimmed screen whose outside area closes it, a card with the question,
// three faces (the chosen one lit and ringed, the others faded), and once a face is chosen
// the call to action over the send button (small for a mail, as wide as the faces for the
// store); the round close button on the card's corner. Main thread.

#include <QWidget>
#include <array>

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

  void SetDelegate(views::IRateUsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::RateUsTexts& texts) override;
  void Show(const views::RateUsViewState& state) override;

  QAbstractButton& Face(views::RateFace face) const;
  // Whether the face is shown lit (the chosen one).
  bool FaceLit(views::RateFace face) const;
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

  views::IRateUsViewDelegate* delegate_ = nullptr;
  views::RateUsViewState state_;
  kit::ui::HitArea* outside_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  kit::ui::TextLabel* title_ = nullptr;
  std::array<QAbstractButton*, 3> faces_{};
  kit::ui::TextLabel* call_to_action_ = nullptr;
  kit::ui::GameButton* send_ = nullptr;
  kit::ui::CloseButton* close_ = nullptr;
};

}  // namespace lobby::ui
