#pragma once
// The picture or the animated emoji on a card face. It covers the face (transparent, taking no
// presses) and draws its content where the preview's layout puts it: the layout's position from
// the face's centre (y up), its size times its scale, in the face's design units. A preview
// without a loaded picture shows the kit's default picture. Main thread.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "kit/cards/pack_cards_settings.h"
#include "kit/emoji/emojis.h"
#include "kit/ui/emoji/emoji_content_view.h"
#include "kit/web_images/texture.h"

namespace kit::ui {

class CardPreviewWidget final : public QWidget {
 public:
  // The frame loop (for an emoji's animation) outlives the widget.
  CardPreviewWidget(engine::FrameLoop& loop, QWidget* parent);

  void Place(const core::cards::CardPreviewLayout& layout);
  // Null: the default picture.
  void ShowPicture(const kit::TexturePtr& picture);
  void ShowEmoji(std::shared_ptr<const core::emoji::EmojiMould> mould,
                 const core::cards::CardPreviewLayout& layout);
  EmojiContentView* Emoji() const { return emoji_; }
  // Where the content sits, in this widget's pixels (empty before a layout came).
  QRectF ContentRect() const;
  bool ShowsDefaultPicture() const { return shown_ && picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF RectFor(const core::cards::CardPreviewLayout& layout) const;

  engine::FrameLoop& loop_;
  std::optional<core::cards::CardPreviewLayout> layout_;
  std::optional<core::cards::CardPreviewLayout> emoji_layout_;
  QImage picture_;
  bool shown_ = false;
  QPointer<EmojiContentView> emoji_;
};

}  // namespace kit::ui
