#pragma once
// One item's card on the collection screen: its background by theme, rarity and selection,
// the preview (a picture by address, or an animated emoji; the kit's default picture when none
// loads), the rarity ribbon, the progress while it is being collected, the new dot, the unlock
// hint and the state's caption. The whole card takes the tap. Main thread (the frame loop's).

#include <QAbstractButton>
#include <functional>
#include <memory>

#include "collections/ui/collection_widget.h"
#include "collections/views/collection/collection_view.h"
#include "kit/cards/card_previews.h"

namespace kit::ui {
class CardPreviewWidget;
}

namespace collections::ui {

class CollectionCardWidget final : public QAbstractButton {
 public:
  CollectionCardWidget(engine::FrameLoop& loop, const PreviewSources& sources,
                       std::function<void(int id)> on_tap, QWidget* parent);
  ~CollectionCardWidget() override;

  // A new item: its preview is built anew; the same item: only the faces change.
  void Show(const views::CollectionCardViewData& data);
  const views::CollectionCardViewData& Data() const { return data_; }
  kit::ui::CardPreviewWidget* Preview() const { return preview_widget_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildPreview();

  engine::FrameLoop& loop_;
  const PreviewSources& sources_;
  views::CollectionCardViewData data_;
  kit::ui::CardPreviewWidget* preview_widget_ = nullptr;
  std::unique_ptr<core::cards::PreviewAbstract> preview_;
  engine::CancellationSource preview_load_;
  bool has_data_ = false;
};

}  // namespace collections::ui
