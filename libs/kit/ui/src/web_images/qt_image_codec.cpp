/*
 * Converts between encoded image bytes, the Texture type and QImage. Textures hold premultiplied
 * 32-bit pixels, row after row without gaps, and ToImage and FromImage copy to and from that form.
 * Decoding reports failure with nullopt, encoding with an empty string.
 */
#include "kit/ui/web_images/qt_image_codec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>

namespace kit::ui {

std::optional<Texture> QtImageCodec::Decode(std::string_view bytes) const {
  if (bytes.empty()) return std::nullopt;
  // Wraps the caller's bytes without copying them, which works because the reader is done with
  // them before this function returns.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // The size comes from the image's header, so an oversized picture is turned down before its
  // pixels are decoded. A side equal to max_side_ still passes; a format that can't report its
  // size doesn't.
  if (!size.isValid() || size.width() > max_side_ || size.height() > max_side_) {
    return std::nullopt;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return std::nullopt;
  return FromImage(image);
}

std::string QtImageCodec::EncodePng(const Texture& texture) const {
  const QImage image = ToImage(texture);
  if (image.isNull()) return {};
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return out.toStdString();
}

QImage ToImage(const Texture& texture) {
  // The pixel count must match exactly, or the row copies would read past the vector. Widening
  // before the multiplication keeps large sizes from overflowing int.
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height) {
    return {};
  }
  QImage image(texture.width, texture.height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < texture.height; ++y) {
    // Copied by scan line, so the code doesn't depend on how QImage lays out its rows.
    std::memcpy(image.scanLine(y),
                texture.pixels.data() + static_cast<std::size_t>(y) * texture.width,
                static_cast<std::size_t>(texture.width) * 4);
  }
  return image;
}

Texture FromImage(const QImage& source) {
  // After the conversion each pixel takes 4 bytes, as the copy below assumes. A null image gives a
  // texture of 0 by 0 with no pixels.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Texture texture;
  texture.width = image.width();
  texture.height = image.height();
  texture.pixels.resize(static_cast<std::size_t>(texture.width) * texture.height);
  for (int y = 0; y < texture.height; ++y) {
    std::memcpy(texture.pixels.data() + static_cast<std::size_t>(y) * texture.width,
                image.constScanLine(y), static_cast<std::size_t>(texture.width) * 4);
  }
  return texture;
}

}  // namespace kit::ui
