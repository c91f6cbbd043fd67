#pragma once
// Small picture encoders for the web service's generated art and avatars: PNG (stored deflate
// blocks, no compression library) and baseline JPEG (each 8x8 block one flat colour, so only
// DC coefficients are coded). Pure functions, any thread.

#include <cstdint>
#include <functional>
#include <string>

namespace stand_in::web {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// The colour of pixel (x, y).
using Painter = std::function<Rgb(int x, int y)>;

// An 8-bit RGB PNG of width x height pixels.
std::string EncodePng(int width, int height, const Painter& paint);
// A baseline JPEG; each 8x8 block takes the colour of its centre pixel. Width and height are
// rounded up to multiples of 8.
std::string EncodeJpeg(int width, int height, const Painter& paint);

// A picture of its own for every name: a fill colour from the name, a lighter border and a
// diagonal stripe, so different assets look different.
Painter NamedPicture(const std::string& name, int width, int height);
// A table cloth of its own for every name: the name's colour, lighter towards the middle, with
// a fine weave.
Painter ClothPicture(const std::string& name, int width, int height);

}  // namespace stand_in::web
