/*
 * Exercises the parts of the Qt engine backend one by one, without the client around them: link
 * delivery, system language, web addresses, the data folder, window state and frame timing.
 * NextFrameDue and WokenFrameDue take the clock as arguments, so their results are compared
 * exactly. FrameDriver runs on real time inside Qt's event loop, so its tests wait through
 * RunUntil and check bounds instead of exact moments. Tests that need a Qt application call
 * EnsureApplication before they create a window or a driver.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "platform_stand_ins/desktop_links.h"

namespace app {
namespace {

// A link reaches both of its readers, the accounts' links and the payment relay, whichever
// was set first: one given at start waits for each.
TEST(DesktopLinks, EachLinkReachesTheAccountsAndTheRelayEvenBeforeTheyListen) {
  stand_ins::DesktopLinkService links;
  std::vector<std::string> accounts;
  std::vector<std::string> relay;
  // Nobody listens yet, so this link has to be kept for both readers.
  links.Receive("https://example.org/first");
  links.SetReturnLinkHandler([&](std::string link) { relay.push_back(std::move(link)); });
  // Only the relay listens now. Delivering the link to it must not use up the copy that the
  // accounts' handler still waits for.
  links.Receive("https://example.org/second");
  links.SetReceivedHandler([&](std::string link) { accounts.push_back(std::move(link)); });
  links.Receive("https://example.org/third");
  const std::vector<std::string> all{"https://example.org/first", "https://example.org/second",
                                     "https://example.org/third"};
  // Whole vectors are compared, so a lost, repeated or reordered link fails the test for either
  // reader.
  EXPECT_EQ(accounts, all);
  EXPECT_EQ(relay, all);
}

// The language decides and the territory does not: ru_UA is Russian while uk_UA is Ukrainian. The
// "C" locale names no language, so its name is "Unknown", yet its code still falls back to "en".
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
  // The callback stands in for the desktop's browser and always reports success, so a false
  // LastOpened below can only come from the opener's own refusal.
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
  // A refused address must not reach the callback at all, besides being reported as not opened.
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
  // None of the three levels exists yet, so the missing parents have to be created along with the
  // folder.
  const QString nested = scratch.filePath("a/b/data");
  auto folder = ResolveDataFolder(nested);
  ASSERT_TRUE(folder.has_value());
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
  EXPECT_EQ(folder->filename(), "data");

  // A plain file already holds this path, so no folder can be made there. The call must return
  // nothing and name the path in its error.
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
  // The variable is restored before the assertions, because a failing ASSERT leaves the test at
  // once and later tests in the process would inherit the scratch path. qgetenv gives an empty
  // array for an unset variable, so empty means unset here.
  if (previous.isEmpty()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", previous);
  }
  ASSERT_TRUE(folder.has_value());
  // Checks only that the folder lies directly under XDG_DATA_HOME; its own name is left open.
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
  // The window is already shown and not minimised, so this report must add no entry: the list
  // expected below starts with the pause.
  bridge.ReportNow();
  window.setWindowState(Qt::WindowMinimized);
  window.setWindowState(Qt::WindowNoState);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// Runs Qt's event loop until `done`, for at most five seconds. (QTRY_VERIFY would only return
// from the test on a time-out, unseen by the test framework.)
bool RunUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 5000) QTest::qWait(5);
  // Asked again after the loop, so a condition met during the last wait still counts. `done` can
  // run many times and should only look at state.
  return done();
}

TEST(FramePacing, ARestingLoopWaitsForItsTimeAtMostTheLongestRestAndNeverBeforeItsSlot) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    double idle_for;  // seconds
    milliseconds due;
  };
  // The tick ended at 10 ms; the timeline's next slot is at 16 ms; the longest rest 100 ms.
  const std::vector<Case> cases = {
      {"needs the next frame", 0.0, milliseconds(16)},
      {"a wait shorter than the slot", 0.002, milliseconds(16)},
      {"a timed wait", 0.05, milliseconds(60)},
      {"a wait longer than the longest rest", 5.0, milliseconds(110)},
      {"nothing due", engine::kNoDeadline.count(), milliseconds(110)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rest counts from the tick's end: 50 ms after 10 ms is 60 ms. A rest of 2 ms would end at
    // 12 ms, before the slot, so the slot at 16 ms wins. Five seconds, or no deadline, is cut to
    // 10 + 100 = 110 ms.
    EXPECT_EQ(NextFrameDue(milliseconds(16), milliseconds(10), engine::Seconds(c.idle_for),
                           milliseconds(100)),
              c.due);
  }
}

TEST(FramePacing, AWakeBringsARestingFrameForwardToItsSlotOrToNow) {
  using std::chrono::milliseconds;
  // Resting until 110 ms, the slot at 16 ms: woken before the slot, at the slot; after, now.
  EXPECT_EQ(WokenFrameDue(milliseconds(110), milliseconds(16), milliseconds(12)), milliseconds(16));
  EXPECT_EQ(WokenFrameDue(milliseconds(110), milliseconds(16), milliseconds(40)), milliseconds(40));
  // A frame due at its slot already stays there.
  EXPECT_EQ(WokenFrameDue(milliseconds(16), milliseconds(16), milliseconds(12)), milliseconds(16));
}

TEST(FrameDriver, RestsWhileTheLoopCanAndAnInputEventWakesIt) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  FrameDriverConfig config;
  config.max_idle = std::chrono::milliseconds(60'000);  // no frame but the woken ones
  FrameDriver driver(loop, config);
  int frames = 0;
  // The last argument tells the loop that this callback has nothing due. Without it the loop would
  // want the next frame at once, and the count would rise with no input.
  auto watch = loop.Add([&](const engine::FrameTime&) { ++frames; }, "watch",
                        [] { return engine::kNoDeadline; });
  driver.Start();
  ASSERT_TRUE(RunUntil([&] { return frames >= 1; }));  // the first frame, then a rest
  const int rested = frames;
  // A bare object outside any window: the driver is never told of it, so it must notice input
  // events application-wide.
  QObject target;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
  // RunUntil gives up after five seconds, far short of the 60-second rest, so waiting the rest out
  // cannot make this pass.
  EXPECT_TRUE(RunUntil([&] { return frames > rested; }));
  driver.Stop();
}

TEST(FrameDriver, TicksTheLoopWithTheRealTimeBetweenFrames) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  FrameDriverConfig config;
  config.max_delta = std::chrono::milliseconds(12);  // below the 16.7 ms period: clamped
  FrameDriver driver(loop, config);
  std::vector<double> deltas;
  // Added without a deadline function, unlike the watcher in the test above, so the loop asks for
  // every frame and never rests.
  auto watch = loop.Add([&](const engine::FrameTime& t) { deltas.push_back(t.unscaled_delta); });
  QElapsedTimer elapsed;
  elapsed.start();
  driver.Start();
  ASSERT_TRUE(RunUntil([&] { return deltas.size() >= 12; }));
  driver.Stop();
  const auto frames = deltas.size();
  // Read after Stop, so the time covers every counted frame. With 0.2 s elapsed, for example, the
  // bound below is 0.2 * 60 + 2 = 14 frames.
  const double seconds = elapsed.nsecsElapsed() / 1e9;
  // At most one frame per 60 Hz period (plus the one in progress), never a burst.
  EXPECT_LE(static_cast<double>(frames), seconds * 60.0 + 2.0);
  // The 12 ms clamp holds for each frame, the first included, and no frame may pass with zero
  // time. The 1e-9 allows for rounding in the conversion to seconds.
  for (double delta : deltas) {
    EXPECT_GT(delta, 0.0);
    EXPECT_LE(delta, 0.012 + 1e-9);
  }
  // Every frame but the one in progress had its work timed up to the idle loop.
  EXPECT_GE(driver.FrameTimes().Summary().frames + 1, frames);
  EXPECT_GT(driver.FrameTimes().Summary().worst.count(), 0);
  // About three frame periods, enough for a timer left running after Stop to show itself as an
  // extra delta.
  QTest::qWait(50);
  EXPECT_EQ(deltas.size(), frames);  // stopped
}

}  // namespace
}  // namespace app
