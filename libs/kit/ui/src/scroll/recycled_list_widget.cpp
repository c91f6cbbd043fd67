/*
 * Shows a long vertical list with just enough row widgets to fill the view, and reuses them as it
 * scrolls. The layout works in look units and decides which item each row holds; its load callback
 * fills the row, and PlaceRows turns the positions into pixels. Wheel, drag, resize and tween all
 * go through SetScrollOffset, which clamps the offset, tells the layout and places the rows.
 */
#include "kit/ui/scroll/recycled_list_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {
namespace {

using kit::scroll::ScrollAxis;
using kit::scroll::ScrollLayoutSettings;
using kit::scroll::StaticItemSizeScrollLayout;

constexpr double kWheelStep = 48;      // units per wheel notch
constexpr double kDragThreshold = 10;  // units before a press becomes a drag
constexpr double kIndicatorWidth = 5;
constexpr double kIndicatorGutter = kIndicatorWidth + 6;

}  // namespace

RecycledListWidget::RecycledListWidget(Metrics metrics, RowFactory factory, QWidget* parent)
    : QWidget(parent), metrics_(metrics), factory_(std::move(factory)) {
  // Starts with no rows, since the height is not known yet; EnsureRows replaces this layout when
  // the first resize asks for rows.
  layout_ = std::make_unique<StaticItemSizeScrollLayout>(
      ScrollLayoutSettings{ScrollAxis::Vertical, metrics_.row_height, metrics_.spacing,
                           metrics_.top_padding, metrics_.bottom_padding},
      0);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

RecycledListWidget::~RecycledListWidget() {
  // The tween's callbacks hold this widget's pointer, so they must not run after it is gone.
  move_.Kill();
}

double RecycledListWidget::Unit() const {
  return UnitOf(this);
}

void RecycledListWidget::SetItemCount(int count) {
  layout_->SetItemCount(count);
  // A shorter list may leave the view past its end.
  if (ScrollOffset() > MaxScrollOffset()) {
    layout_->OnContentPositionChanged(MaxScrollOffset());
  }
  PlaceRows();
}

void RecycledListWidget::SetScrollOffset(double offset) {
  layout_->OnContentPositionChanged(std::clamp(offset, 0.0, MaxScrollOffset()));
  PlaceRows();
}

void RecycledListWidget::EnsureItemVisible(int index) {
  const auto target = layout_->EnsureItemVisibleTarget(index);
  if (!target) return;
  const double to = std::clamp(*target, 0.0, MaxScrollOffset());
  // Stops an earlier glide, or two tweens would pull the offset to different targets. Without a
  // tween manager the list jumps straight there.
  move_.Kill();
  if (tweens_ == nullptr) {
    SetScrollOffset(to);
    return;
  }
  move_ = tweens_->To([this] { return ScrollOffset(); },
                      [this](double offset) { SetScrollOffset(offset); }, to, engine::Seconds(0.3));
}

QWidget* RecycledListWidget::RowFor(int index) const {
  const auto child = layout_->GetItemAt(index);
  // Null when no row holds the item at present, so a caller cannot count on a widget for every
  // index.
  return child ? rows_[static_cast<std::size_t>(*child)] : nullptr;
}

void RecycledListWidget::resizeEvent(QResizeEvent*) {
  EnsureRows();
}

void RecycledListWidget::showEvent(QShowEvent*) {
  PlaceRows();
}

void RecycledListWidget::EnsureRows() {
  const double u = Unit();
  const double viewport = height() / u;
  layout_->SetViewportLength(viewport);
  const double step = metrics_.row_height + metrics_.spacing;
  // One more than fits, because rows can be cut off at both ends: a view of 600 with a step of 60
  // needs 11. A step of zero or less would break the division, so it falls back to one row.
  const int needed = step > 0 ? static_cast<int>(std::ceil(viewport / step)) + 1 : 1;
  if (needed > static_cast<int>(rows_.size())) {
    // Taller than before: more row objects, and a layout over them that refills them all.
    while (static_cast<int>(rows_.size()) < needed) {
      QWidget* row = factory_(this);
      // Presses and drags that start on a row then reach the list itself.
      row->setAttribute(Qt::WA_TransparentForMouseEvents);
      rows_.push_back(row);
    }
    const int count = layout_->ItemCount();
    const double offset = layout_->ContentPosition();
    // Replaces the old layout, which is why its count and offset were saved above.
    layout_ = std::make_unique<StaticItemSizeScrollLayout>(layout_->Settings(),
                                                           static_cast<int>(rows_.size()));
    layout_->SetViewportLength(viewport);
    // Set before the offset and the count, so that any loading they cause already reaches fill_.
    layout_->SetLoadItemData([this](int child, int global) {
      if (fill_) fill_(rows_[static_cast<std::size_t>(child)], global);
    });
    layout_->OnContentPositionChanged(offset);
    layout_->SetItemCount(count);
  }
  // Clamps again, since a taller view lowers the largest offset, and places the rows for the new
  // size.
  SetScrollOffset(ScrollOffset());
}

void RecycledListWidget::PlaceRows() {
  const double u = Unit();
  const int row_h = static_cast<int>(std::lround(metrics_.row_height * u));
  // The indicator's gutter is kept whether or not it shows, so columns of rows stay put.
  const int indicator = static_cast<int>(std::lround(kIndicatorGutter * u));
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    QWidget* row = rows_[static_cast<std::size_t>(i)];
    // A row at 240 with the list scrolled to 200 lies 40 units down, which is pixel 60 at unit
    // 1.5.
    const int y = static_cast<int>(std::lround((layout_->ChildPosition(i) - ScrollOffset()) * u));
    row->setGeometry(0, y, width() - indicator, row_h);
    const bool in_view = y + row_h > 0 && y < height();
    row->setVisible(layout_->ChildVisible(i) && in_view);
    // Rows made while the list was being shown took its updates-disabled state with them.
    if (updatesEnabled() && !row->updatesEnabled()) row->setUpdatesEnabled(true);
  }
  update();
}

void RecycledListWidget::paintEvent(QPaintEvent*) {
  const double max = MaxScrollOffset();
  // Everything fits, so no indicator is needed; this also keeps the division by max below from
  // dividing by zero.
  if (max <= 0) return;
  // A slim rounded indicator along the right edge: its length is the share in view.
  const double u = Unit();
  const double content = layout_->ContentLength();
  const double track = height() - 8 * u;
  // With 500 of 2000 units in view, the bar is a quarter of the track. The minimum of 24 keeps it
  // visible in very long lists.
  const double length = std::max(24 * u, track * layout_->ViewportLength() / content);
  // Runs from 4 units below the top edge to 4 above the bottom one as the offset goes from 0 to
  // max.
  const double top = 4 * u + (track - length) * (ScrollOffset() / max);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QColor colour = PaletteOf(this).text_muted;
  colour.setAlphaF(0.55);
  p.setBrush(colour);
  const double w = kIndicatorWidth * u;
  p.drawRoundedRect(QRectF(width() - w - 2 * u, top, w, length), w / 2, w / 2);
}

void RecycledListWidget::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  SetScrollOffset(ScrollOffset() - notches * kWheelStep);
  event->accept();
}

void RecycledListWidget::mousePressEvent(QMouseEvent* event) {
  // A press takes over from a running glide, which would otherwise keep moving the list under the
  // pointer.
  move_.Kill();
  press_y_ = event->position().y();
  press_offset_ = ScrollOffset();
  dragging_ = false;
  event->accept();
}

void RecycledListWidget::mouseMoveEvent(QMouseEvent* event) {
  const double u = Unit();
  const double dy = (event->position().y() - press_y_) / u;
  // Small movements do not scroll. Once past 10 units the drag stays on until release, even if the
  // pointer comes back near the press.
  if (!dragging_ && std::abs(dy) < kDragThreshold) return;
  dragging_ = true;
  SetScrollOffset(press_offset_ - dy);
}

void RecycledListWidget::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
}

}  // namespace kit::ui
