#pragma once
// A decoded picture as plain pixels, and the codec that turns bytes into one and back. The kit
// holds no Qt: the views supply the codec (libs/kit/ui). Any thread for the data; the codec is
// called on the frame loop.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct Texture {
  int width = 0;
  int height = 0;
  // Premultiplied ARGB, one 32-bit value per pixel, row by row.
  std::vector<std::uint32_t> pixels;
};

using TexturePtr = std::shared_ptr<const Texture>;

class IImageCodec {
 public:
  virtual ~IImageCodec() = default;
  // Nothing for bytes that are no picture, or a picture larger than the codec accepts.
  virtual std::optional<Texture> Decode(std::string_view bytes) const = 0;
  // The PNG encoding; empty when encoding fails.
  virtual std::string EncodePng(const Texture& texture) const = 0;
};

}  // namespace kit
