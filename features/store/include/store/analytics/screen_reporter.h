#pragma once
// Screen views: once the analytics service is ready, each activation of a scene of the screen
// table, and each system message, is reported as a screen view (name and class). Scenes
// outside the table are not reported. Project-wide; frame loop only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signals/system_message_signal.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "store/analytics/analytics_service.h"

namespace store {

struct ScreenClasses {
  static constexpr const char* Lobby = "Lobby";
  static constexpr const char* Popup = "Popup";
  static constexpr const char* SystemMessage = "SystemMessage";
  static constexpr const char* Game = "Game";
  static constexpr const char* Other = "Other";
};

struct Screen {
  std::string name;
  std::string screen_class;
  bool operator==(const Screen&) const = default;
};

// The screen a scene reports, by its exact name; nothing for a scene outside the table.
std::optional<Screen> ScreenOfScene(std::string_view scene_name);
// The name of a system message's type ("Warning", "LeaveMatch", ...).
std::string_view SystemMessageTypeName(core::SystemMessageConfigurationSignal::Type type);

class ScreenReporter final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<IAnalyticsService, engine::SignalBus>;
  ScreenReporter(std::shared_ptr<IAnalyticsService> service,
                 std::shared_ptr<engine::SignalBus> signals)
      : service_(std::move(service)), signals_(std::move(signals)) {}

  void Initialize() override;

 private:
  void Start();
  void Report(const Screen& screen);

  std::shared_ptr<IAnalyticsService> service_;
  std::shared_ptr<engine::SignalBus> signals_;
  bool started_ = false;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace store
