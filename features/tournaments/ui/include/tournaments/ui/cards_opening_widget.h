#pragma once
// The reward cards opening: the kit's card area filling the screen, the counter of cards still
// to come at the top, the bottom text, and the whole screen as its one button. The cards fly
// with the tournament's timings (the kit's defaults) into a grid of five columns and three rows
// with one column of extra slots for large openings. Main thread (the frame loop's).

#include <QWidget>
#include <memory>

#include "engine/disposable.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/card_opening_area.h"
#include "tournaments/views/cards_opening_view.h"

namespace kit::ui {
class CardOpeningAreaWidget;
class IconView;
class Spinner;
class TextLabel;
}  // namespace kit::ui

namespace tournaments::ui {

class CardsOpeningWidget final : public QWidget, public views::ICardsOpeningView {
 public:
  // The tween manager outlives the widget.
  explicit CardsOpeningWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~CardsOpeningWidget() override;

  // Where the cards provider's factory puts its faces.
  kit::ui::CardOpeningAreaWidget& Area() const { return *area_; }
  // The provider that makes the card faces (kept), and the sounds (may be null; outlive it).
  void Attach(std::shared_ptr<core::cards::CardsProvider> provider, core::ISoundPlayer* sounds);
  core::cards::CardOpeningArea* Logic() const { return logic_.get(); }

  void SetDelegate(views::ICardsOpeningDelegate* delegate) override { delegate_ = delegate; }
  void AddPrize(std::shared_ptr<core::cards::ICardFromPack> card) override;
  void ResetPrizes() override;
  void PrepareView() override;
  void AnimatePrizeCard(int index) override;
  void SetCardsCounter(const std::string& text) override;
  void SetEndState(const std::string& bottom_text) override;
  void SkipCurrentSequence() override;
  void ResetView() override;
  void ShowLoader(bool shown) override;

  kit::ui::TextLabel* BottomText() const { return bottom_; }
  bool CounterShown() const { return counter_shown_; }
  QString CounterText() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Relayout();

  engine::TweenManager& tweens_;
  views::ICardsOpeningDelegate* delegate_ = nullptr;
  kit::ui::CardOpeningAreaWidget* area_;
  kit::ui::IconView* counter_icon_;
  kit::ui::TextLabel* counter_;
  kit::ui::TextLabel* bottom_;
  kit::ui::Spinner* loader_;
  bool counter_shown_ = false;
  std::shared_ptr<core::cards::CardsProvider> provider_;
  std::unique_ptr<core::cards::CardOpeningArea> logic_;
  engine::Disposable shown_;
};

}  // namespace tournaments::ui
