/*
 * Shows pages side by side in a clipping frame and slides between them with arrows. An arrow picks
 * the neighbouring page, a tween moves content_x_ towards that page's offset, and each step lays
 * the pages out again through Place. The offset is kept in look units, so a resize in the middle
 * of a slide needs no more than another layout.
 */
#include "kit/ui/carousel/switcher_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"
#include "kit/carousel/carousel_maths.h"
#include "kit/ui/carousel/arrow_button.h"
#include "kit/ui/look/metrics.h"

namespace kit::ui {

SwitcherWidget::SwitcherWidget(engine::TweenManager& tweens, double page_width, QWidget* parent,
                               engine::Seconds duration)
    : QWidget(parent),
      tweens_(tweens),
      page_width_(page_width),
      duration_(duration),
      frame_(new QWidget(this)),
      left_(new ArrowButton(ArrowButton::Side::Left, this)),
      right_(new ArrowButton(ArrowButton::Side::Right, this)) {
  connect(left_, &QPushButton::clicked, this,
          [this] { ChangeContentPosition(std::max(page_ - 1, 0)); });
  // The inner max covers a switcher without pages: a count of 0 would give a last index of -1, and
  // 0 is used instead.
  connect(right_, &QPushButton::clicked, this,
          [this] { ChangeContentPosition(std::min(page_ + 1, std::max(PageCount() - 1, 0))); });
}

SwitcherWidget::~SwitcherWidget() {
  // The tween's callbacks capture this, so it must not outlive the widget.
  move_.Kill();
}

void SwitcherWidget::AddPage(QWidget* page) {
  // As children of the frame, pages are clipped to it, which hides the neighbours of the current
  // page.
  page->setParent(frame_);
  pages_.push_back(page);
  page->show();
  Place();
}

void SwitcherWidget::ChangeContentPosition(int index) {
  // The page changes at once, not when the slide ends, so quick clicks each count from the latest
  // target. The old tween is killed because both would write content_x_, and the new one sets off
  // from wherever the content is.
  page_ = index;
  move_.Kill();
  move_ = tweens_.To([this] { return content_x_; },
                     [this](double x) {
                       content_x_ = x;
                       Place();
                     },
                     kit::carousel::SwitcherContentX(index, page_width_), duration_);
  move_.SetEase(engine::Ease::OutQuad);
}

void SwitcherWidget::resizeEvent(QResizeEvent*) {
  Place();
}

QRect SwitcherWidget::Window() const {
  const double u = UnitOf(this);
  const int arrow = left_->sizeHint().width();
  const int page = static_cast<int>(std::lround(page_width_ * u));
  return {(width() - page) / 2, 0, std::min(page, std::max(width() - 2 * arrow, 0)), height()};
}

void SwitcherWidget::Place() {
  const double u = UnitOf(this);
  const QRect window = Window();
  frame_->setGeometry(window);
  const QSize arrow = left_->sizeHint();
  left_->setGeometry(window.left() - arrow.width(), (height() - arrow.height()) / 2, arrow.width(),
                     arrow.height());
  // QRect::right() is the last column inside the rectangle, so the arrow starts one further. A
  // window at 100 and 400 wide has its right edge at 499 and the arrow at 500.
  right_->setGeometry(window.right() + 1, (height() - arrow.height()) / 2, arrow.width(),
                      arrow.height());
  const int page = static_cast<int>(std::lround(page_width_ * u));
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // The page width is rounded before it is multiplied, so neighbouring pages meet without gaps.
    // With pages of 400 and the content at -400, page 1 lies at 0.
    const int x = static_cast<int>(std::lround(content_x_ * u)) + static_cast<int>(i) * page;
    pages_[i]->setGeometry(x, 0, page, window.height());
  }
}

}  // namespace kit::ui
