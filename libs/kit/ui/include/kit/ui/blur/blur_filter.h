#pragma once
// The blur of the background behind popups: a separable Gaussian blur in two passes (vertical,
// then horizontal) over a downscaled copy. Any thread (pure functions on images).
//
// Blurring a quarter-size copy costs a sixteenth of the full-size work, and the result is drawn
// scaled up with smoothing, which blurs a little more for free.

#include <QImage>
#include <vector>

namespace kit::ui {

struct BlurSettings {
  int downscale = 4;   // the copy is 1/downscale of the source on each side (at least 1)
  double sigma = 3.0;  // the Gaussian's deviation in pixels of the copy
};

// The normalised weights of a kernel of radius ceil(3 sigma): 2r + 1 values summing to 1.
std::vector<float> GaussianKernel(double sigma);

// One pass along rows (horizontal) or columns (vertical); edges repeat the border pixel.
// The image is converted to premultiplied ARGB32 first.
QImage BlurPass(const QImage& image, const std::vector<float>& kernel, bool vertical);

// The downscaled copy blurred vertically, then horizontally. A null or empty source gives a
// null image.
QImage BlurTwoPass(const QImage& source, const BlurSettings& settings = {});

}  // namespace kit::ui
