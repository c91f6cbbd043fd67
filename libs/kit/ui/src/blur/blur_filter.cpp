/*
 * Blurs an image on the CPU with a Gaussian split into a vertical and a horizontal pass, after
 * shrinking it to cut the work. Both passes share one kernel built from sigma. The result stays at
 * the reduced size, so whoever draws it has to stretch it.
 */
#include "kit/ui/blur/blur_filter.h"

#include <algorithm>
#include <cmath>

namespace kit::ui {

std::vector<float> GaussianKernel(double sigma) {
  // Written as a negation so NaN is caught too; the single weight of 1 leaves pixels unchanged.
  if (!(sigma > 0.0)) return {1.0f};
  // Three sigmas hold nearly all of the curve's weight: sigma 2 gives radius 6 and 13 weights.
  const int radius = std::max(1, static_cast<int>(std::ceil(3.0 * sigma)));
  std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0.0;
  for (int i = -radius; i <= radius; ++i) {
    const double w = std::exp(-(i * i) / (2.0 * sigma * sigma));
    kernel[static_cast<std::size_t>(i + radius)] = static_cast<float>(w);
    sum += w;
  }
  // The weights must add up to 1, or the blur would brighten or darken the picture.
  for (float& w : kernel) w = static_cast<float>(w / sum);
  return kernel;
}

QImage BlurPass(const QImage& image, const std::vector<float>& kernel, bool vertical) {
  // Averaging premultiplied values keeps the colour of transparent pixels from bleeding into their
  // neighbours.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage target(source.size(), QImage::Format_ARGB32_Premultiplied);
  const int width = source.width();
  const int height = source.height();
  // Relies on an odd kernel length, with the centre weight at this index.
  const int radius = static_cast<int>(kernel.size() / 2);
  const int length = vertical ? height : width;
  const int lines = vertical ? width : height;
  std::vector<float> line(static_cast<std::size_t>(length) * 4);
  for (int l = 0; l < lines; ++l) {
    // Gather the line's channels as floats.
    for (int i = 0; i < length; ++i) {
      const QRgb px = vertical ? reinterpret_cast<const QRgb*>(source.constScanLine(i))[l]
                               : reinterpret_cast<const QRgb*>(source.constScanLine(l))[i];
      float* out = &line[static_cast<std::size_t>(i) * 4];
      out[0] = static_cast<float>(qAlpha(px));
      out[1] = static_cast<float>(qRed(px));
      out[2] = static_cast<float>(qGreen(px));
      out[3] = static_cast<float>(qBlue(px));
    }
    for (int i = 0; i < length; ++i) {
      float sum[4] = {0, 0, 0, 0};
      for (int k = -radius; k <= radius; ++k) {
        // Past either end the border pixel is repeated, so edges don't fade towards black.
        const int at = std::clamp(i + k, 0, length - 1);
        const float w = kernel[static_cast<std::size_t>(k + radius)];
        const float* in = &line[static_cast<std::size_t>(at) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * w;
      }
      const auto channel = [](float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); };
      const int a = channel(sum[0]);
      // Premultiplied: no colour channel may exceed alpha.
      const QRgb px = qRgba(std::min(channel(sum[1]), a), std::min(channel(sum[2]), a),
                            std::min(channel(sum[3]), a), a);
      if (vertical) {
        reinterpret_cast<QRgb*>(target.scanLine(i))[l] = px;
      } else {
        reinterpret_cast<QRgb*>(target.scanLine(l))[i] = px;
      }
    }
  }
  return target;
}

QImage BlurTwoPass(const QImage& source, const BlurSettings& settings) {
  if (source.isNull() || source.width() <= 0 || source.height() <= 0) return {};
  const int downscale = std::max(1, settings.downscale);
  // Integer division can reach 0: a width of 3 at downscale 4 does, and is raised to 1.
  const QSize small(std::max(1, source.width() / downscale),
                    std::max(1, source.height() / downscale));
  const QImage copy = source.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Sigma counts shrunken pixels: 2 at downscale 4 spreads like about 8 source pixels.
  const std::vector<float> kernel = GaussianKernel(settings.sigma);
  return BlurPass(BlurPass(copy, kernel, true), kernel, false);
}

}  // namespace kit::ui
