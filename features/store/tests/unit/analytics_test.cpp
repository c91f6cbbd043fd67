/*
 * Checks the path from a game event to the analytics service by comparing text lines. A recording
 * service writes events, user ids and session timeouts into one list, so a test sees both what was
 * sent and in which order. Its readiness is a property the tests switch, since the controller and
 * the screen reporter hold back until the service is ready. The aggregator is tested apart, with
 * recording providers in place of a service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/models/player_global_data.h"
#include "core/signals/scene_signals.h"
#include "core/signals/system_message_signal.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/log_capture.h"
#include "engine/signal_bus.h"
#include "store/analytics/analytic_events_aggregator.h"
#include "store/analytics/analytics_controller.h"
#include "store/analytics/screen_reporter.h"
#include "store/analytics/service_analytic_events.h"

namespace store {
namespace {

// Writes every call as "event(name=value, ...)"; integers bare, texts quoted.
class RecordingService final : public IAnalyticsService {
 public:
  // Starts as ready; tests about the waiting period set it to false before building their subject.
  engine::ReactiveProperty<bool> ready{true};
  std::vector<std::string> lines;

  const engine::IReadOnlyReactiveProperty<bool>& Initialized() const override { return ready; }
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
    std::string line = std::string(name) + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (i > 0) line += ", ";
      line += parameters[i].name + "=";
      // Numbers are probed first and the rest must be text: std::get throws on another
      // alternative. The quotes keep level=7 apart from a text "7".
      if (const auto* number = std::get_if<std::int64_t>(&parameters[i].value)) {
        line += std::to_string(*number);
      } else {
        line += "\"" + std::get<std::string>(parameters[i].value) + "\"";
      }
    }
    lines.push_back(line + ")");
  }
  void SetUserId(const std::string& id) override { lines.push_back("user " + id); }
  void SetSessionTimeout(std::chrono::seconds timeout) override {
    lines.push_back("session " + std::to_string(timeout.count()));
  }
};

// The whole list is compared, so a second, unwanted event fails a case just as a wrong one does. A
// failed login is an event of its own, login_failed, without a success parameter, and vs_friend
// goes out as the text "True" or "False", not as a number.
TEST(AnalyticEvents, EachReportIsTheServiceEventWithItsParametersInOrder) {
  struct Case {
    std::function<void(core::IAnalyticEvents&)> call;
    const char* sent;
  };
  const std::vector<Case> cases = {
      {[](auto& a) { a.Login("Guest", true); }, R"(login(method="Guest"))"},
      {[](auto& a) { a.Login("VK", false); }, R"(login_failed(method="VK"))"},
      {[](auto& a) { a.RewardedVideoShow("admob", "wheel"); },
       R"(rewarded_video_show(ad_provider="admob", ad_placement="wheel"))"},
      {[](auto& a) { a.TutorialBegin(); }, "tutorial_begin()"},
      {[](auto& a) { a.TutorialEnd(); }, "tutorial_complete()"},
      {[](auto& a) { a.TutorialSkip(); }, "tutorial_skip()"},
      {[](auto& a) { a.ClaimBonus(); }, "claim_bonus()"},
      {[](auto& a) { a.InterstitialShow("admob"); }, R"(interstitial_show(ad_provider="admob"))"},
      {[](auto& a) { a.InterstitialShowFailed("not loaded"); },
       R"(interstitial_failed(failure_reason="not loaded"))"},
      {[](auto& a) { a.PurchaseSuccessful("null"); }, R"(purchase_successful(item_id="null"))"},
      {[](auto& a) { a.PurchaseFailed("coins_1", "PurchasingUnavailable"); },
       R"(purchase_failed(item_id="coins_1", failure_reason="PurchasingUnavailable"))"},
      {[](auto& a) { a.GameStart(2, 100, "Coins", "muggins", 101, false); },
       R"(game_start(player_count=2, bet=100, currency="Coins", game_mode="muggins", final_score=101, vs_friend="False"))"},
      {[](auto& a) { a.GameStart(4, 5, "Tickets", "draw", 30, true); },
       R"(game_start(player_count=4, bet=5, currency="Tickets", game_mode="draw", final_score=30, vs_friend="True"))"},
      {[](auto& a) { a.InGameDisconnect(); }, "in_game_disconnect()"},
      {[](auto& a) { a.OutOfGameDisconnect(); }, "out_of_game_disconnect()"},
      {[](auto& a) { a.PlayerNewLevel(7); }, "level_up(level=7)"},
  };
  for (const Case& c : cases) {
    // A fresh service per case keeps earlier lines out of the comparison.
    auto service = std::make_shared<RecordingService>();
    ServiceAnalyticEvents events(service);
    c.call(events);
    EXPECT_EQ(service->lines, std::vector<std::string>{c.sent});
  }
}

// Overrides the hook through which the recorder stores its lines, so a report that reaches it ends
// in an exception.
class ThrowingProvider final : public core::testing::RecordingAnalyticEvents {
 protected:
  void Add(std::string) override { throw std::runtime_error("the analytics service is down"); }
};

TEST(AnalyticEventsAggregator, AThrowingProviderIsLoggedAndTheNextStillHearsTheCall) {
  auto good = std::make_shared<core::testing::RecordingAnalyticEvents>();
  // The throwing provider comes first; placed second, it could not show that the calls go on after
  // a failure.
  AnalyticEventsAggregator aggregator({std::make_shared<ThrowingProvider>(), good});
  engine::LogCapture log;
  EXPECT_NO_THROW(aggregator.GameStart(2, 100, "Coins", "draw", 30, false));
  EXPECT_NO_THROW(aggregator.Login("Guest", true));
  EXPECT_EQ(good->calls, (std::vector<std::string>{"GameStart(2, 100, Coins, draw, 30, false)",
                                                   "Login(Guest, true)"}));
  EXPECT_TRUE(log.Contains("store", engine::LogLevel::kError, "the analytics service is down"));
}

// Id 5 arrives before the service is ready and is overwritten by 0, so readiness brings just the
// session timeout of 90 s. Then 777 is sent at once. Toggling readiness again adds neither a
// second session line nor a repeated user id.
TEST(AnalyticsController, OnceReadyEveryPlayerIdButZeroBecomesTheUserIdThenTheSession) {
  auto service = std::make_shared<RecordingService>();
  service->ready.Set(false);
  auto player = std::make_shared<core::PlayerGlobalData>();
  player->SetPlayerId(0);
  AnalyticsController controller(service, player);
  controller.Initialize();
  player->SetPlayerId(5);
  EXPECT_TRUE(service->lines.empty());  // the service is not ready yet
  player->SetPlayerId(0);
  service->ready.Set(true);
  player->SetPlayerId(777);
  service->ready.Set(false);
  service->ready.Set(true);  // starts once
  EXPECT_EQ(service->lines, (std::vector<std::string>{"session 90", "user 777"}));
}

// "Round Finished" is the one scene here reported under another name, "Match Scoreboard"; the
// other listed screens keep the scene's name. A scene outside the table gives nullopt, and so does
// a known name in different letter case.
TEST(ScreenReporter, TheSceneTableNamesAndClassesItsScreens) {
  const std::vector<std::pair<const char*, std::optional<Screen>>> cases = {
      {"Login", Screen{"Login", "Other"}},
      {"Lobby_Main", Screen{"Lobby_Main", "Lobby"}},
      {"Collection Box", Screen{"Collection Box", "Lobby"}},
      {"Search Opponents Private", Screen{"Search Opponents Private", "Game"}},
      {"GameOver", Screen{"GameOver", "Game"}},
      {"Round Finished", Screen{"Match Scoreboard", "Popup"}},
      {"PromoVip", Screen{"PromoVip", "Other"}},
      {"Tournaments", std::nullopt},
      {"lobby_main", std::nullopt},  // exact, case-sensitive
  };
  for (const auto& [scene, screen] : cases) EXPECT_EQ(ScreenOfScene(scene), screen) << scene;
}

// Four signals lead to two lines: Login comes too early and is not made up for later, and
// Tournaments is not in the table. A system message is reported by its type, whose name becomes
// the screen name under the class SystemMessage.
TEST(ScreenReporter, ReportsTableScenesAndSystemMessagesOnceTheServiceIsReady) {
  auto service = std::make_shared<RecordingService>();
  service->ready.Set(false);
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::SceneActivatedSignal>();
  bus->DeclareSignal<core::SystemMessageConfigurationSignal>();
  ScreenReporter reporter(service, bus);
  reporter.Initialize();
  bus->Fire(core::SceneActivatedSignal("Login"));  // before the service is ready: not sent
  service->ready.Set(true);
  bus->Fire(core::SceneActivatedSignal("Round Finished"));
  bus->Fire(core::SceneActivatedSignal("Tournaments"));
  core::SystemMessageConfigurationSignal message;
  message.system_message_type = core::SystemMessageConfigurationSignal::Type::LeaveMatch;
  bus->Fire(message);
  EXPECT_EQ(service->lines,
            (std::vector<std::string>{
                R"(screen_view(screen_class="Popup", screen_name="Match Scoreboard"))",
                R"(screen_view(screen_class="SystemMessage", screen_name="LeaveMatch"))"}));
}

}  // namespace
}  // namespace store
