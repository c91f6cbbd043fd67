#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/application_events.h"
#include "engine/host/device_id.h"
#include "engine/host/frame_input.h"
#include "engine/preferences.h"
#include "temp_folder.h"

namespace engine {
namespace {

TEST(FrameInput, ABackPressIsSeenByEveryReaderOfTheNextFrameOnly) {
  FrameLoop loop;
  VirtualClock clock(loop);
  FrameInput input(loop);
  std::vector<std::string> seen;
  auto first = loop.Add([&](const FrameTime& t) {
    if (input.BackPressedThisFrame()) seen.push_back("first@" + std::to_string(t.frame));
  });
  auto pressing = loop.Add([&](const FrameTime& t) {
    if (t.frame == 3) input.PressBack();  // a press during a frame counts for the next one
  });
  auto last = loop.Add([&](const FrameTime& t) {
    if (input.BackPressedThisFrame()) seen.push_back("last@" + std::to_string(t.frame));
  });

  clock.Frame();
  input.PressBack();
  input.PressBack();  // two presses before one frame: one press
  EXPECT_FALSE(input.BackPressedThisFrame());
  clock.Frames(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"first@2", "last@2", "first@4", "last@4"}));
}

TEST(ApplicationEvents, ReportsChangesOnlyAndQuitOnce) {
  ApplicationEvents events;
  std::vector<std::string> heard;
  auto focus =
      events.FocusChanges().Subscribe([&](bool f) { heard.push_back(f ? "focus" : "no focus"); });
  auto pause =
      events.PauseChanges().Subscribe([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
  auto quit = events.Quitting().Subscribe([&](Unit) { heard.push_back("quit"); });

  events.NotifyFocus(true);
  events.NotifyFocus(true);
  events.NotifyPause(true);
  events.NotifyFocus(false);
  events.NotifyPause(true);
  events.NotifyPause(false);
  events.NotifyPause(false);
  events.NotifyQuit();
  events.NotifyQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"focus", "pause", "no focus", "resume", "quit"}));
  EXPECT_FALSE(events.IsPaused());
  EXPECT_FALSE(events.HasFocus());
  EXPECT_TRUE(events.IsQuitting());
}

TEST(DeviceId, IsMadeOnceAndKeptAcrossRuns) {
  testing::TempFolder folder;
  std::string first;
  {
    Preferences preferences(folder / "prefs.json");
    first = LoadOrCreateDeviceId(preferences);
    EXPECT_TRUE(IsWellFormedDeviceId(first));
    EXPECT_EQ(LoadOrCreateDeviceId(preferences), first);
    EXPECT_FALSE(preferences.HasUnsavedChanges());  // saved at once
  }
  Preferences reloaded(folder / "prefs.json");
  EXPECT_EQ(LoadOrCreateDeviceId(reloaded), first);

  testing::TempFolder other_install;
  Preferences other(other_install / "prefs.json");
  EXPECT_NE(LoadOrCreateDeviceId(other), first);
}

TEST(DeviceId, AMalformedStoredIdIsReplaced) {
  testing::TempFolder folder;
  Preferences preferences(folder / "prefs.json");
  for (const char* stored :
       {"", "1234", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"}) {
    preferences.SetString(kDeviceIdKey, stored);
    const std::string id = LoadOrCreateDeviceId(preferences);
    EXPECT_TRUE(IsWellFormedDeviceId(id)) << stored;
    EXPECT_NE(id, stored);
    EXPECT_EQ(preferences.GetString(kDeviceIdKey), id);
  }
}

}  // namespace
}  // namespace engine
