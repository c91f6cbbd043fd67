/*
 * Lays out a horizontal snapping scroller between two arrows, with page dots below. The arrows ask
 * the scroller's snap logic for the previous or next item. Whenever the content moves, the item
 * centres go to the reporter, and its index callback moves the highlighted dot. Offers are added
 * through SetOffer, and the first show starts the carousel unless Start has already run.
 */
#include "kit/ui/carousel/carousel_category_widget.h"

#include <QBoxLayout>

#include "kit/ui/carousel/arrow_button.h"
#include "kit/ui/carousel/page_dots_widget.h"
#include "kit/ui/look/metrics.h"

namespace kit::ui {

CarouselCategoryWidget::CarouselCategoryWidget(engine::FrameLoop& loop,
                                               engine::TweenManager& tweens,
                                               SnapScrollWidget::Metrics metrics, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  left_ = new ArrowButton(ArrowButton::Side::Left, this);
  scroll_ = new SnapScrollWidget(loop, tweens, metrics, {}, Qt::Horizontal, this);
  right_ = new ArrowButton(ArrowButton::Side::Right, this);
  row->addWidget(left_, 0, Qt::AlignVCenter);
  row->addWidget(scroll_, 1);
  row->addWidget(right_, 0, Qt::AlignVCenter);
  column->addLayout(row, 1);
  dots_ = new PageDotsWidget(loop, this);
  column->addWidget(dots_, 0, Qt::AlignHCenter);
  connect(left_, &QPushButton::clicked, this, [this] { scroll_->Snap().FocusOnPreviousItem(); });
  connect(right_, &QPushButton::clicked, this, [this] { scroll_->Snap().FocusOnNextItem(); });
  scroll_->SetOnContentMoved([this] { ReportCentredItem(); });
  reporter_.SetOnIndexChanged([this](int index) { dots_->SetCurrentIndex(index); });
}

void CarouselCategoryWidget::SetOffer(QWidget* offer, int) {
  scroll_->AddItem(offer);
}

void CarouselCategoryWidget::Start() {
  started_ = true;
  dots_->SetDotsCount(5);
  ReportCentredItem();
  scroll_->ResetItems();
}

void CarouselCategoryWidget::showEvent(QShowEvent*) {
  // Show events come again after each hide, so the flag keeps a later show from resetting the
  // items.
  if (!started_) Start();
}

void CarouselCategoryWidget::ReportCentredItem() {
  std::vector<kit::scroll::Point3> centres;
  // Centres and viewport centre are both in look units along x, so the reporter can compare them
  // directly.
  for (const double c : scroll_->ItemCentres()) centres.push_back({c, 0, 0});
  reporter_.UpdateIndex(centres.data(), static_cast<int>(centres.size()),
                        {scroll_->ViewportCentre(), 0, 0});
}

}  // namespace kit::ui
