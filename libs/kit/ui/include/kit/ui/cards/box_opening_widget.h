#pragma once
// The common part of a box opening's screen: the text under the box, the count of cards still
// to come, the loader and the kit's card area over everything; a tap anywhere reaches the
// delegate. Each opening draws its own box and its animations. Main thread; the loader spins
// on the given tweens.

#include <QColor>
#include <QString>
#include <QWidget>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/box_opening.h"

class QPainter;

namespace kit::ui {

class CardOpeningAreaWidget;
class Spinner;
class TextLabel;

// The view is a virtual base, so an opening's own view interface may extend it.
class BoxOpeningWidget : public QWidget, public virtual core::cards::IBoxOpeningView {
 public:
  ~BoxOpeningWidget() override;

  void SetDelegate(core::cards::IBoxOpeningViewDelegate* delegate) override {
    delegate_ = delegate;
  }
  void ShowLoader(bool shown) override;
  void SetBottomText(const std::string& text) override;
  void ShowCounter(bool shown) override;
  void SetCounter(const std::string& text) override;

  CardOpeningAreaWidget& CardArea() const { return *cards_; }
  // Tests: the texts (the counter empty while hidden).
  QString BottomText() const;
  QString Counter() const;

 protected:
  // The tweens outlive the widget. The card area lets presses through.
  explicit BoxOpeningWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);

  // The backdrop, a gradient from top to bottom.
  void PaintBackdrop(QPainter& painter, const QColor& top, const QColor& bottom);
  // Layout units in pixels, rounded to the nearest.
  virtual int Px(double units) const;

  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  engine::TweenManager& tweens_;
  core::cards::IBoxOpeningViewDelegate* delegate_ = nullptr;

 private:
  void Layout();

  TextLabel* bottom_;
  TextLabel* counter_;
  Spinner* loader_;
  engine::Tween spin_;
  CardOpeningAreaWidget* cards_;
};

}  // namespace kit::ui
