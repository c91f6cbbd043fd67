#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/host/application_events.h"
#include "engine_backend/application_state_bridge.h"
#include "engine_backend/data_folder.h"
#include "engine_backend/frame_driver.h"
#include "engine_backend/main_window.h"
#include "engine_backend/qt_system_info.h"
#include "engine_backend/qt_url_opener.h"
#include "kit/ui/testing/view_harness.h"

namespace app {
namespace {

TEST(QtSystemInfo, NamesTheLanguageOfTheLocaleSettings) {
  struct Case {
    const char* locale;
    const char* language;
    const char* code;
  };
  const Case cases[] = {
      {"ru_RU", "Russian", "ru"},    {"ru_UA", "Russian", "ru"}, {"uk_UA", "Ukrainian", "uk"},
      {"be_BY", "Belarusian", "be"}, {"en_US", "English", "en"}, {"de_DE", "German", "de"},
      {"C", "Unknown", "en"},
  };
  for (const auto& c : cases) {
    QtSystemInfo info(QLocale(c.locale), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(info.SystemLanguage(), c.language) << c.locale;
    EXPECT_EQ(info.LanguageCode(), c.code) << c.locale;
    EXPECT_EQ(info.DeviceId(), "0123456789abcdef0123456789abcdef");
  }
}

TEST(QtUrlOpener, OpensOnlyWebAddresses) {
  std::vector<QString> opened;
  QtUrlOpener opener([&](const QUrl& url) {
    opened.push_back(url.toString());
    return true;
  });
  const char* refused[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "tessoria://open",
                           "ftp://example.org/x",
                           "http:///no-host",
                           "https://exa mple.org",
                           "",
                           "mailto:someone@example.org"};
  for (const char* url : refused) {
    opener.OpenUrl(url);
    EXPECT_FALSE(opener.LastOpened()) << url;
  }
  EXPECT_TRUE(opened.empty());
  opener.OpenUrl("https://example.org/tessoria/policy.html");
  opener.OpenUrl("HTTP://example.org/?a=1");
  EXPECT_TRUE(opener.LastOpened());
  EXPECT_EQ(opened, (std::vector<QString>{"https://example.org/tessoria/policy.html",
                                          "http://example.org/?a=1"}));
}

TEST(DataFolder, TheOptionWinsAndTheFolderIsMade) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString nested = scratch.filePath("a/b/data");
  auto folder = ResolveDataFolder(nested);
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_EQ(folder->filename(), "data");

  const std::string file = scratch.filePath("plain-file").toStdString();
  std::ofstream(file) << "x";
  QString error;
  EXPECT_FALSE(ResolveDataFolder(QString::fromStdString(file), &error).has_value());
  EXPECT_TRUE(error.contains("plain-file"));
}

TEST(DataFolder, WithoutTheOptionItIsTheXdgDataFolder) {
  kit::ui::testing::EnsureApplication();
  QTemporaryDir xdg;
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
  auto folder = ResolveDataFolder({});
  if (previous.isEmpty()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", previous);
  }
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->parent_path(), std::filesystem::path(xdg.path().toStdString()));
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(ApplicationStateBridge, MinimisingPausesAndRestoringResumes) {
  kit::ui::testing::EnsureApplication();
  MainWindow window;
  engine::ApplicationEvents events;
  ApplicationStateBridge bridge(window, events);
  std::vector<bool> pauses;
  auto watch = events.PauseChanges().Subscribe([&](bool paused) { pauses.push_back(paused); });
  window.show();
  bridge.ReportNow();
  window.setWindowState(Qt::WindowMinimized);
  window.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST(FrameDriver, TicksTheLoopWithTheRealTimeBetweenFrames) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  FrameDriverConfig config;
  config.max_delta = std::chrono::milliseconds(12);  // below the 16.7 ms period: clamped
  FrameDriver driver(loop, config);
  std::vector<double> deltas;
  auto watch = loop.Add([&](const engine::FrameTime& t) { deltas.push_back(t.unscaled_delta); });
  QElapsedTimer elapsed;
  elapsed.start();
  driver.Start();
  QTRY_VERIFY_WITH_TIMEOUT(deltas.size() >= 12, 5000);
  driver.Stop();
  const auto frames = deltas.size();
  const double seconds = elapsed.nsecsElapsed() / 1e9;
  // At most one frame per 60 Hz period (plus the one in progress), never a burst.
  EXPECT_LE(static_cast<double>(frames), seconds * 60.0 + 2.0);
  for (double delta : deltas) {
    EXPECT_GT(delta, 0.0);
    EXPECT_LE(delta, 0.012 + 1e-9);
  }
  // Every frame but the one in progress had its work timed up to the idle loop.
  EXPECT_GE(driver.FrameTimes().Summary().frames + 1, frames);
  EXPECT_GT(driver.FrameTimes().Summary().worst.count(), 0);
  QTest::qWait(50);
  EXPECT_EQ(deltas.size(), frames);  // stopped
}

}  // namespace
}  // namespace app
