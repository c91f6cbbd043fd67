/*
 * Checks that preset signals are shared objects which the bus delivers without copying, and that
 * the project installer declares the signal groups. Identity is tested by collecting the address
 * of each delivered object. Warnings about unheard signals are caught by a log hook that appends
 * to whichever EngineLines object is alive, so there may be only one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/advert_signals.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/feature_signals/reserved_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/core_installer.h"
#include "engine/engine_log_hook.h"
#include "engine/signal_bus.h"

namespace core {
namespace {

// The hook is a plain function and carries no state, so it finds its target through this pointer.
// Null means that nobody is collecting.
std::vector<std::string>* g_engine_lines = nullptr;

void Collect(engine::EngineLogSeverity, std::string_view message) {
  // The view is copied into a string, since its text need not outlive the call.
  if (g_engine_lines != nullptr) g_engine_lines->emplace_back(message);
}

// The engine layer's warnings while it lives.
class EngineLines {
 public:
  // The hook is installed before the pointer is set; a message arriving in between meets the null
  // check in Collect and is dropped.
  EngineLines() : previous_(engine::SetEngineLogHook(&Collect)) { g_engine_lines = &lines; }
  ~EngineLines() {
    // Cleared before the old hook returns, so nothing can be appended to a list that is about to
    // be destroyed.
    g_engine_lines = nullptr;
    engine::SetEngineLogHook(previous_);
  }
  std::vector<std::string> lines;

 private:
  engine::EngineLogHook previous_;
};

// Every firing of T on the bus, as the address of the object delivered.
template <class T>
std::vector<const void*> Deliveries(engine::SignalBus& bus, const std::function<void()>& fire) {
  std::vector<const void*> seen;
  // Kept in a named variable so that it lasts through fire(). The callback writes to the local
  // list by reference, so it must not be used after this function returns.
  auto subscription = bus.Subscribe<T>([&seen](T& signal) { seen.push_back(&signal); });
  fire();
  return seen;
}

TEST(SignalsTest, PresetsAreSharedObjectsAndNewSignalsAreNewEveryTime) {
  engine::SignalBus bus;
  bus.DeclareSignal<SetTopBarSignal>();
  bus.DeclareSignal<SetBottomBarButtonSignal>();
  bus.DeclareSignal<SettingsPopupModeSignal>();
  bus.DeclareSignal<ClearPlayersCacheDataSignal>();

  // True only if both deliveries have the address of the preset itself. A bus that passed on a
  // copy would fail here, even if the payload were equal.
  const auto twice = [&bus](auto& preset) {
    using T = std::decay_t<decltype(preset)>;
    const auto seen = Deliveries<T>(bus, [&] {
      bus.Fire(preset);
      bus.Fire(preset);
    });
    return seen.size() == 2 && seen[0] == seen[1] && seen[0] == &preset;
  };
  EXPECT_TRUE(twice(SetTopBarSignal::Main()));
  EXPECT_TRUE(twice(SetBottomBarButtonSignal::Home()));
  EXPECT_TRUE(twice(SettingsPopupModeSignal::InGame()));
  EXPECT_TRUE(twice(ClearPlayersCacheDataSignal::Instance()));
  EXPECT_EQ(&SetTopBarSignal::Main(), &SetTopBarSignal::Main());

  // Presets carry their payloads.
  EXPECT_EQ(SetTopBarSignal::OnlyBalances().bar_type, BarType::BalancesOnly);
  EXPECT_EQ(SetBottomBarSignal::RoomCode().bar_type, BarType::RoomCode);
  EXPECT_EQ(SetBottomBarButtonSignal::Inventory().button,
            SetBottomBarButtonSignal::BottomBarButton::Inventory);
  EXPECT_EQ(FocusOnCategorySignal::FocusOnAvatars().collection_category_type,
            FocusOnCategorySignal::Type::Avatars);
  EXPECT_FALSE(SettingsPopupModeSignal::InGame().tos_and_account_visible);
  EXPECT_TRUE(SettingsPopupModeSignal::OutOfGame().tos_and_account_visible);
  EXPECT_TRUE(ConfigureChatSignal::HideButton().hide_open_button);
  EXPECT_EQ(ConfigTopBarSignal::OnlySettings().menu_visible, true);
  EXPECT_EQ(AnimatePointerHelperSignal::PackPointerHelper().pointer_type, "Pack Helper Point");
  // A receiver gets -1, not 0, from a signal on which the sender set nothing.
  EXPECT_EQ(OverlayAnimationSignal{}.count, -1);
  EXPECT_EQ(SystemMessageConfigurationSignal{}.reward_type, -1);

  const auto made = SetBottomBarButtonSignal::New(SetBottomBarButtonSignal::BottomBarButton::Shop);
  // New gives an object of its own even for a button that has a preset, so a change to it cannot
  // reach the shared one.
  EXPECT_NE(&made, &SetBottomBarButtonSignal::Shop());
}

TEST(SignalsTest, TheProjectInstallerDeclaresEveryGroupAndKnowsWhichMayGoUnheard) {
  engine::Container container;
  CoreInstaller::DeclareApplicationSignals(container);
  CoreInstaller::DeclareSceneSignals(container);
  CoreInstaller::DeclareBarNavigationAndAnimationSignals(container);
  CoreInstaller::DeclareFeatureSignals(container);
  engine::SignalBus& bus = container.Signals();
  // A sample of signals from the declared groups, not the full list.
  EXPECT_TRUE(bus.IsDeclared<AppStartSignal>());
  EXPECT_TRUE(bus.IsDeclared<ActivateContextForSceneSignal>());
  EXPECT_TRUE(bus.IsDeclared<SetBlurForSceneSignal>());
  EXPECT_TRUE(bus.IsDeclared<DisposePointerHelperSignal>());
  EXPECT_TRUE(bus.IsDeclared<SystemMessageConfigurationSignal>());
  EXPECT_TRUE(bus.IsDeclared<EnterToLobbySignal>());
  EXPECT_FALSE(bus.IsDeclared<DisconnectedSignal>());  // defined, never declared

  // Created after the declarations, so it collects only the lines that the firings below cause.
  EngineLines log;
  // Nothing subscribes in this test. The pause and quit signals may go unheard without a warning,
  // while HomeSignal must leave exactly one line.
  bus.Fire(AppPauseSignal{true});
  bus.Fire(AppQuitSignal{});
  EXPECT_TRUE(log.lines.empty());
  bus.Fire(HomeSignal{});
  EXPECT_EQ(log.lines.size(), 1u);  // an ordinary signal nobody hears is reported
}

}  // namespace
}  // namespace core
