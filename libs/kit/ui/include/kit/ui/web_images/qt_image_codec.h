#pragma once
// The kit's image codec over Qt's image readers, and the turn of a texture into a QImage.
// Any thread (QImage only, no widgets).

#include <QImage>

#include "kit/web_images/texture.h"

namespace kit::ui {

class QtImageCodec final : public IImageCodec {
 public:
  // Pictures wider or taller than `max_side` are refused before their pixels are decoded, so
  // a small file that claims a huge picture never becomes a huge allocation.
  explicit QtImageCodec(int max_side = 2048) : max_side_(max_side) {}
  std::optional<Texture> Decode(std::string_view bytes) const override;
  std::string EncodePng(const Texture& texture) const override;

 private:
  int max_side_;
};

QImage ToImage(const Texture& texture);
Texture FromImage(const QImage& image);

}  // namespace kit::ui
