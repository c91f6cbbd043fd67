#pragma once
// A vertical list of equal rows that keeps only as many row widgets as its height can show
// (plus one) and refills a row whenever it starts to stand for another item, so a list of any
// length costs the same. Scrolls by dragging and by the wheel, with a slim indicator in the
// kit's look. Sizes are in the look's units, so the same rows are in view at every scale.
// Rows are display-only: the list takes the pointer for its drag. Rows leave an 11-unit gutter
// on the right for the indicator. Main thread.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "kit/scroll/static_item_size_scroll_layout.h"

namespace kit::ui {

class RecycledListWidget : public QWidget {
 public:
  // Makes one row widget (the list owns it).
  using RowFactory = std::function<QWidget*(QWidget* parent)>;
  // Shows item `index` in `row`.
  using FillRow = std::function<void(QWidget* row, int index)>;

  struct Metrics {
    double row_height = 60;  // units
    double spacing = 6;
    double top_padding = 0;
    double bottom_padding = 0;
  };

  RecycledListWidget(Metrics metrics, RowFactory factory, QWidget* parent = nullptr);
  ~RecycledListWidget() override;

  // Set before the first item count.
  void SetFillRow(FillRow fill) { fill_ = std::move(fill); }
  // Moves to the item smoothly on these tweens (at once without them).
  void SetTweens(engine::TweenManager* tweens) { tweens_ = tweens; }

  int ItemCount() const { return layout_->ItemCount(); }
  void SetItemCount(int count);
  // The item's data changed: its row refills when it is in view.
  void UpdateItemAt(int index) { layout_->UpdateItemAt(index); }
  void ItemsChanged(int first, int count) { layout_->ItemsChanged({first, count}); }

  // How far the list is scrolled, in units (clamped to the content).
  double ScrollOffset() const { return layout_->ContentPosition(); }
  void SetScrollOffset(double offset);
  double MaxScrollOffset() const { return layout_->MaxContentPosition(); }
  void ScrollToEnd() { SetScrollOffset(MaxScrollOffset()); }
  void EnsureItemVisible(int index);

  const kit::scroll::StaticItemSizeScrollLayout& Layout() const { return *layout_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  QWidget* Row(int child) const { return rows_[static_cast<std::size_t>(child)]; }
  // The row showing `index`, or nullptr when it is out of the window.
  QWidget* RowFor(int index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double Unit() const;
  void EnsureRows();
  void PlaceRows();

  Metrics metrics_;
  RowFactory factory_;
  FillRow fill_;
  engine::TweenManager* tweens_ = nullptr;
  engine::Tween move_;
  std::unique_ptr<kit::scroll::StaticItemSizeScrollLayout> layout_;
  std::vector<QWidget*> rows_;
  bool dragging_ = false;
  double press_y_ = 0;
  double press_offset_ = 0;
};

}  // namespace kit::ui
