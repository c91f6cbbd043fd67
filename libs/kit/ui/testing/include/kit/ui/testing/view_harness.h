#pragma once
// The views test harness: widget trees built offscreen at the screen sizes the client must
// look right at, and saved as PNG screenshots under the build folder.
//
// Main thread (the test's). Run views tests with QT_QPA_PLATFORM=offscreen (CTest's views
// label sets it); EnsureApplication() chooses offscreen itself when nothing is set.
//
//   auto& size = kit::ui::testing::ScreenSizes()[0];
//   QImage shot = kit::ui::testing::Render(widget, size);  // 1920 x 1080 pixels at ratio 1.5
//   kit::ui::testing::SaveScreenshot(shot, "lobby", size.name);

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/theming/theme_manager_interface.h"

class QApplication;

namespace kit::ui::testing {

// One screen the views must look right on: its resolution in physical pixels, its device pixel
// ratio, and the logical window the widgets are laid out in (device / ratio).
struct ScreenSize {
  std::string_view name;  // for file names: "phone_1920x1080"
  QSize device;
  double ratio = 1.0;
  QSize window;
};

// The two phones (ratio 1.5: 1280 x 720 and 1560 x 720 logical), the 4:3 tablet (ratio 2:
// 1024 x 768) and the desktop's default window (ratio 1), in that order.
std::span<const ScreenSize> ScreenSizes();

// Calls `shoot` for both themes, named as their screenshots are ("white", "black"), at every
// screen size within each; the application is made first.
void ForEachThemeAndSize(
    const std::function<void(core::theming::Theme, const std::string& theme_name,
                             const ScreenSize& size)>& shoot);

// The largest size of `device`'s aspect ratio that fits into `window` (never larger than the
// device itself).
QSize FitInto(QSize device, QSize window = {1280, 720});

// The process's application object, made on first use (offscreen unless the environment
// names a platform). Lives until the process ends.
QApplication& EnsureApplication();

// Lays the widget out at `size`, shows it offscreen, lets pending events run and grabs it
// (one pixel per logical pixel).
QImage Render(QWidget& widget, QSize size);
// The same at a screen: laid out at its logical window and drawn at its device pixel ratio, so
// the image has the screen's physical size.
QImage Render(QWidget& widget, const ScreenSize& screen);

// Where screenshots go: $TESSORIA_SCREENSHOT_DIR when set, else <build folder>/screenshots.
std::filesystem::path ScreenshotFolder();
// Saves `image` as <folder>/<test>/<size_name>.png and returns the path (empty on failure, and
// when the name ends with a "<width>x<height>" the image does not have).
std::filesystem::path SaveScreenshot(const QImage& image, std::string_view test,
                                     std::string_view size_name);

// The share (0 to 1) of the image's pixels within `tolerance` of `colour` on each channel.
double ColourShare(const QImage& image, QColor colour, int tolerance = 8);

}  // namespace kit::ui::testing
