// The theme controller's rules on a fake registry: the first theme, which changes are taken,
// the two-frame application, the stored choice and what a failing target costs.

#include "kit/theme/theme_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "kit/theme/theme_manager.h"
#include "kit/theme/theme_storage.h"

namespace core::theming {
namespace {

// Records every theme it is given; may throw instead.
struct RecordingTarget final : IThemeTarget {
  // Throwing comes before the push, so a failing call leaves no trace in seen; a test can switch
  // fail between two changes.
  void SetTheme(Theme theme) override {
    if (fail) throw std::runtime_error("broken look");
    seen.push_back(theme);
  }
  std::vector<Theme> seen;
  bool fail = false;
};

// Hands out the targets the test puts in, and records in which frame each kind was looked up.
struct FakeRegistry final : IThemeTargetRegistry {
  explicit FakeRegistry(const engine::FrameLoop& loop) : loop(loop) {}
  // The handle given back is empty, so dropping it unregisters nothing: a pointer stays in its
  // list until the test replaces that list.
  engine::Disposable Register(ThemeTargetKind kind, IThemeTarget& target) override {
    (kind == ThemeTargetKind::Generic ? generic : abstract).push_back(&target);
    return {};
  }
  std::vector<IThemeTarget*> FindAll(ThemeTargetKind kind) const override {
    lookups.push_back({kind, loop.FrameCount()});
    return kind == ThemeTargetKind::Generic ? generic : abstract;
  }
  bool IsRegistered(ThemeTargetKind, const IThemeTarget*) const override { return true; }

  struct Lookup {
    ThemeTargetKind kind;
    std::int64_t frame;
    bool operator==(const Lookup&) const = default;
  };
  const engine::FrameLoop& loop;
  std::vector<IThemeTarget*> generic;
  std::vector<IThemeTarget*> abstract;
  // Mutable because FindAll is const yet has to log each call.
  mutable std::vector<Lookup> lookups;
};

struct FixedDarkMode final : IDarkMode {
  explicit FixedDarkMode(bool on) : on(on) {}
  bool IsDakModeSet() const override { return on; }
  bool on;
};

class ThemeControllerTest : public ::testing::Test {
 protected:
  // The controller borrows the fixture's members through NonOwning, so it has to be destroyed
  // before them; a local in the test body is. A test that needs a stored choice writes it before
  // calling this.
  std::unique_ptr<ThemeController> Make(std::shared_ptr<IDarkMode> dark_mode = nullptr) {
    return std::make_unique<ThemeController>(engine::NonOwning(loop_),
                                             engine::NonOwning(preferences_),
                                             engine::NonOwning(registry_), std::move(dark_mode));
  }
  // HasKey is asked first so that "no choice stored" comes back as nullopt and cannot be confused
  // with a stored number.
  std::optional<int> Stored() const {
    if (!preferences_.HasKey(ThemeStorage::kKey)) return std::nullopt;
    return preferences_.GetInt(ThemeStorage::kKey, -1);
  }

  // Declaration order matters: the preferences file lies in the folder, and the clock and the
  // registry are built on loop_, which therefore comes before them and is destroyed after them.
  testing_support::ScratchFolder folder_{"theme_controller"};
  engine::Preferences preferences_{folder_.Path() / "preferences.json"};
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  FakeRegistry registry_{loop_};
  RecordingTarget generic_;
  RecordingTarget abstract_;
};

// The stored number wins over the device: 0 on a dark device still gives White. It is not
// range-checked either, so 7 comes back as Theme 7 instead of falling back to White or Black.
TEST_F(ThemeControllerTest, FirstThemeIsTheStoredChoiceElseTheDeviceDarkModeAndNothingIsStored) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::optional<bool> dark_mode;  // nothing: no dark-mode query bound
    Theme expected;
  };
  const Case cases[] = {
      {"nothing stored, no query", std::nullopt, std::nullopt, Theme::White},
      {"nothing stored, light device", std::nullopt, false, Theme::White},
      {"nothing stored, dark device", std::nullopt, true, Theme::Black},
      {"white stored on a dark device", 0, true, Theme::White},
      {"black stored", 1, false, Theme::Black},
      {"unknown value kept as it is", 7, true, static_cast<Theme>(7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one preferences object; clearing it keeps a number stored by one row out of
    // the next, so rows can be added or reordered freely.
    preferences_.DeleteAll();
    if (c.stored) preferences_.SetInt(ThemeStorage::kKey, *c.stored);
    auto controller = Make(c.dark_mode ? std::make_shared<FixedDarkMode>(*c.dark_mode) : nullptr);
    EXPECT_EQ(controller->CurrentTheme(), c.expected);
    // A theme derived from dark mode must stay unwritten: for the dark device with nothing stored,
    // this compares nullopt with nullopt although the theme is Black.
    EXPECT_EQ(Stored(), c.stored);
    // Applying a change takes two frames, so three are enough for a wrongly scheduled push to show
    // up as a lookup.
    clock_.Frames(3);
    EXPECT_TRUE(registry_.lookups.empty()) << "the first theme is not pushed to the targets";
  }
}

TEST_F(ThemeControllerTest, ChangeReachesGenericTargetsNextFrameAndSelfStylingViewsTheFrameAfter) {
  registry_.generic = {&generic_};
  registry_.abstract = {&abstract_};
  auto controller = Make();
  DebugCapture log;

  // The current theme and the stored number change inside this call; only the targets wait for
  // frames.
  controller->SetTheme(Theme::Black, false);
  EXPECT_EQ(controller->CurrentTheme(), Theme::Black);
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(controller->IsProcessing());
  EXPECT_TRUE(generic_.seen.empty());

  // Taken after the change but before a frame runs, so the lookups can be checked relative to it:
  // if start is 10, Generic is looked up in frame 11 and Abstract in frame 12.
  const std::int64_t start = loop_.FrameCount();
  clock_.Frame();
  EXPECT_EQ(generic_.seen, std::vector<Theme>{Theme::Black});
  EXPECT_TRUE(abstract_.seen.empty());
  EXPECT_TRUE(controller->IsProcessing());
  clock_.Frame();
  EXPECT_EQ(abstract_.seen, std::vector<Theme>{Theme::Black});
  EXPECT_FALSE(controller->IsProcessing());
  // Idle frames after the end: a third lookup would make the exact comparison below fail.
  clock_.Frames(3);

  EXPECT_EQ(registry_.lookups,
            (std::vector<FakeRegistry::Lookup>{{ThemeTargetKind::Generic, start + 1},
                                               {ThemeTargetKind::Abstract, start + 2}}));
  // One line is logged for each of the two steps, and the 1 that ends it is the number of Black.
  EXPECT_EQ(log.Count(LogLevel::Info, "<--------- DO APPLY THEMES: 1"), 2u);
}

TEST_F(ThemeControllerTest, UnchangedThemeIsIgnoredUnlessForced) {
  registry_.generic = {&generic_};
  auto controller = Make();

  // With no dark-mode query and nothing stored the controller already stands at White, so this
  // call returns without storing, scheduling or looking up anything.
  controller->SetTheme(Theme::White, false);
  EXPECT_FALSE(controller->IsProcessing());
  clock_.Frames(3);
  EXPECT_EQ(Stored(), std::nullopt);
  EXPECT_TRUE(registry_.lookups.empty());

  // Forcing skips the comparison with the current theme: 0 is written for the first time, and the
  // targets get White although it was already current.
  controller->SetTheme(Theme::White, true);
  EXPECT_EQ(Stored(), 0);
  clock_.Frames(2);
  EXPECT_EQ(generic_.seen, std::vector<Theme>{Theme::White});
}

TEST_F(ThemeControllerTest, ChangesDuringAnApplicationAreDroppedNotQueued) {
  registry_.generic = {&generic_};
  auto controller = Make();

  controller->SetTheme(Theme::Black, false);
  controller->SetTheme(Theme::White, false);  // the same frame
  clock_.Frame();
  // Force overrides only the "same theme" check, not the busy one. The generic step has run by
  // now, but the Abstract step is still due, so the call is dropped.
  controller->SetTheme(Theme::White, true);  // forced, one frame later: still applying
  EXPECT_EQ(controller->CurrentTheme(), Theme::Black);
  EXPECT_EQ(Stored(), 1);
  // Long enough for a queued White to have reached the target too; seen holding Black alone shows
  // that nothing was kept for later.
  clock_.Frames(4);
  EXPECT_EQ(generic_.seen, std::vector<Theme>{Theme::Black});

  controller->SetTheme(Theme::White, false);  // idle again: accepted
  clock_.Frames(2);
  EXPECT_EQ(generic_.seen, (std::vector<Theme>{Theme::Black, Theme::White}));
  EXPECT_EQ(Stored(), 0);
}

TEST_F(ThemeControllerTest, SafeModeCostsAFailingTargetOnlyItsOwnRestyle) {
  RecordingTarget broken;
  broken.fail = true;
  RecordingTarget after;
  // The failing target stands between two working ones: generic_ shows what happened before the
  // throw, after shows whether the walk went on past it.
  registry_.generic = {&generic_, &broken, &after};
  registry_.abstract = {&abstract_};
  auto controller = Make();
  // Safe mode is on without being asked for; the rest of the test depends on that default.
  ASSERT_TRUE(controller->SafeMode());
  DebugCapture log;

  controller->SetTheme(Theme::Black, false);
  clock_.Frames(2);
  EXPECT_EQ(generic_.seen, std::vector<Theme>{Theme::Black});
  EXPECT_EQ(after.seen, std::vector<Theme>{Theme::Black});
  EXPECT_EQ(abstract_.seen, std::vector<Theme>{Theme::Black});
  // The total rules out further warnings, and the count with the text shows that the single one is
  // the caught target error.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "CATCH THEME APPLY ERROR"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(ThemeControllerTest, WithoutSafeModeAFailingTargetEndsTheChangeAndTheControllerRecovers) {
  RecordingTarget broken;
  broken.fail = true;
  RecordingTarget after;
  registry_.generic = {&generic_, &broken, &after};
  registry_.abstract = {&abstract_};
  auto controller = Make();
  // Switched before the change, so that the throw from broken leaves the walk over the targets.
  controller->SetSafeMode(false);
  DebugCapture log;

  controller->SetTheme(Theme::Black, false);
  clock_.Frames(3);
  // Nothing is rolled back: the target restyled before the throw keeps Black, while the later
  // generic target and the whole Abstract step are lost.
  EXPECT_EQ(generic_.seen, std::vector<Theme>{Theme::Black});
  EXPECT_TRUE(after.seen.empty());
  EXPECT_TRUE(abstract_.seen.empty());
  // The busy state has to be cleared on the failing path as well, or each later change would be
  // dropped as if one were still being applied.
  EXPECT_FALSE(controller->IsProcessing());
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);

  broken.fail = false;
  // Accepted without force because the failed change did not leave White as the current theme.
  controller->SetTheme(Theme::White, false);
  clock_.Frames(2);
  EXPECT_EQ(after.seen, std::vector<Theme>{Theme::White});
  EXPECT_EQ(abstract_.seen, std::vector<Theme>{Theme::White});
}

TEST_F(ThemeControllerTest, ManagerFromTheContainerDrivesTheOneController) {
  engine::Container container(&loop_);
  container.BindInstance(engine::NonOwning(preferences_));
  // The dark-mode query is bound before the container starts, so the controller can use it to
  // choose its first theme.
  container.Bind<IDarkMode, FixedDarkMode>().AsSingle().WithArguments(true);
  InstallTheming(container);
  container.Start();

  auto manager = container.Resolve<IThemeManager>();
  auto concrete = container.Resolve<ThemeManager>();
  auto controller = container.Resolve<ThemeController>();
  // Comparing addresses shows that the manager and the container share one controller; a second
  // one would have its own current theme and safe-mode flag.
  EXPECT_EQ(&concrete->Controller(), controller.get());
  EXPECT_EQ(manager->GetCurrentTheme(), Theme::Black);  // the dark device, nothing stored

  EXPECT_TRUE(concrete->SafeModeEnabled());
  concrete->SafeMode(false);
  EXPECT_FALSE(controller->SafeMode());

  manager->SetTheme(Theme::White, false);
  EXPECT_EQ(controller->CurrentTheme(), Theme::White);
  // Lets the White change finish, so that the load below meets an idle controller.
  clock_.Frames(2);
  // Written past the controller, which still stands at White; only reading the store again can
  // turn it to Black.
  preferences_.SetInt(ThemeStorage::kKey, 1);
  concrete->LoadSavedTheme(false);
  EXPECT_EQ(manager->GetCurrentTheme(), Theme::Black);
}

}  // namespace
}  // namespace core::theming
