/*
 * Builds the screens, the application and the images that views tests share. Both Render overloads
 * go through LayOut, which makes the application if needed, shows the widget and runs its events,
 * before they draw it and return a plain ARGB32 image. SaveScreenshot checks that image against
 * the size in its name, then writes it below ScreenshotFolder(). A widget needs the application
 * before it is constructed, so tests that make one first call EnsureApplication themselves or work
 * inside ForEachThemeAndSize.
 */
#include "kit/ui/testing/view_harness.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#ifndef TESSORIA_SCREENSHOT_DIR
// Used when the build defines no folder; relative, so it then depends on the working directory.
#define TESSORIA_SCREENSHOT_DIR "screenshots"
#endif

namespace kit::ui::testing {

namespace {

const std::array<ScreenSize, 4>& Sizes() {
  // Static, so spans and references handed out stay valid. In each row device is window times
  // ratio (1560 x 1.5 = 2340), and the name ends with the device size, which SaveScreenshot
  // checks.
  static const std::array<ScreenSize, 4> sizes = {
      ScreenSize{"phone_1920x1080", {1920, 1080}, 1.5, {1280, 720}},
      ScreenSize{"phone_2340x1080", {2340, 1080}, 1.5, {1560, 720}},
      ScreenSize{"tablet_2048x1536", {2048, 1536}, 2.0, {1024, 768}},
      ScreenSize{"desktop_1280x720", {1280, 720}, 1.0, {1280, 720}},
  };
  return sizes;
}

// Keeps a file name to letters, digits, '_', '-' and '.'.
std::string SafeName(std::string_view text) {
  std::string name;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    // Works byte by byte: a slash becomes one '_', a two-byte UTF-8 letter becomes two.
    name.push_back(plain ? c : '_');
  }
  // Keeps the name from being empty, hidden or a step up the tree: ".." becomes "_..".
  if (name.empty() || name.front() == '.') name.insert(name.begin(), '_');
  return name;
}

}  // namespace

std::span<const ScreenSize> ScreenSizes() {
  return Sizes();
}

void ForEachThemeAndSize(
    const std::function<void(core::theming::Theme, const std::string& theme_name,
                             const ScreenSize& size)>& shoot) {
  EnsureApplication();
  // Two themes by four sizes make eight calls, with the sizes changing fastest.
  for (const auto theme : {core::theming::Theme::White, core::theming::Theme::Black}) {
    const std::string theme_name = theme == core::theming::Theme::White ? "white" : "black";
    for (const auto& size : ScreenSizes()) shoot(theme, theme_name, size);
  }
}

QSize FitInto(QSize device, QSize window) {
  QSize fitted = device.scaled(window, Qt::KeepAspectRatio);
  // scaled() also enlarges, so a 640 x 360 device would grow to 1280 x 720; it is given back as
  // is. A 2340 x 1080 device shrinks to 1280 x 590.
  if (fitted.width() > device.width() || fitted.height() > device.height()) fitted = device;
  return fitted;
}

QApplication& EnsureApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  // Must come before the constructor, which picks the platform plugin.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication keeps a reference to argc and uses argv later, so both must live as long as it
  // does.
  static int argc = 1;
  static char name[] = "views-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: widgets of static test fixtures may outlive any scope we could pick.
  return *new QApplication(argc, argv);
}

namespace {

void LayOut(QWidget& widget, QSize size) {
  EnsureApplication();
  widget.setAttribute(Qt::WA_DontShowOnScreen, false);
  widget.resize(size);
  widget.show();
  // Handling one event can post others, such as a layout request that resizes children, so a
  // single pass may leave the layout unsettled.
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace

QImage Render(QWidget& widget, QSize size) {
  LayOut(widget, size);
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Render(QWidget& widget, const ScreenSize& screen) {
  LayOut(widget, screen.window);
  QImage image(screen.device, QImage::Format_ARGB32_Premultiplied);
  // Set before rendering, so the painter scales the logical layout up to the physical pixels.
  image.setDevicePixelRatio(screen.ratio);
  image.fill(Qt::black);
  widget.render(&image);
  // Back to 1, so whoever reads the image counts physical pixels.
  image.setDevicePixelRatio(1.0);
  return image.convertToFormat(QImage::Format_ARGB32);
}

std::filesystem::path ScreenshotFolder() {
  // A variable set to nothing counts as unset.
  if (const char* folder = std::getenv("TESSORIA_SCREENSHOT_DIR"); folder && *folder) {
    return folder;
  }
  return TESSORIA_SCREENSHOT_DIR;
}

namespace {

// The "<width>x<height>" a name ends with, if any.
std::optional<QSize> NamedSize(std::string_view name) {
  const auto x = name.rfind('x');
  // "phone_1920x1080" splits at its last 'x' into 1920 and 1080. With nothing on one side of the
  // 'x' there is no size.
  if (x == std::string_view::npos || x == 0 || x + 1 == name.size()) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits must fill the whole part: "720p", an empty part or an overflowing number gives none.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  };
  std::size_t start = x;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  const auto width = number(name.substr(start, x - start));
  const auto height = number(name.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return QSize(*width, *height);
}

}  // namespace

std::filesystem::path SaveScreenshot(const QImage& image, std::string_view test,
                                     std::string_view size_name) {
  // A file named for a size is that size: a logical-size grab saved under a phone's physical
  // size would mislead whoever looks at it.
  if (const auto named = NamedSize(size_name); named && *named != image.size()) {
    std::fprintf(stderr, "screenshot %.*s/%.*s is %dx%d, not the size its name gives\n",
                 static_cast<int>(test.size()), test.data(), static_cast<int>(size_name.size()),
                 size_name.data(), image.width(), image.height());
    return {};
  }
  const auto folder = ScreenshotFolder() / SafeName(test);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is no error.
  if (ec) return {};
  const auto file = folder / (SafeName(size_name) + ".png");
  if (!image.save(QString::fromStdString(file.string()), "PNG")) return {};
  return file;
}

double ColourShare(const QImage& image, QColor colour, int tolerance) {
  // Avoids dividing by zero pixels.
  if (image.isNull()) return 0.0;
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  long long close = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb p = line[x];
      // The tolerance is inclusive and alpha is ignored.
      if (std::abs(qRed(p) - colour.red()) <= tolerance &&
          std::abs(qGreen(p) - colour.green()) <= tolerance &&
          std::abs(qBlue(p) - colour.blue()) <= tolerance) {
        ++close;
      }
    }
  }
  // Widened before multiplying, so a huge image cannot overflow int.
  return static_cast<double>(close) / (static_cast<double>(pixels.width()) * pixels.height());
}

}  // namespace kit::ui::testing
