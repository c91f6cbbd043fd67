#pragma once
// The analytics service as the client sees it: named events with integer and text
// parameters, the user id and the session time-out. The desktop build binds a stand-in that
// writes JSON lines; tests bind a recorder. Frame loop only.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/reactive/reactive_property.h"

namespace store {

// The service's own event and parameter names, which it treats in its reports.
struct AnalyticsServiceNames {
  static constexpr const char* EventLogin = "login";
  static constexpr const char* EventTutorialBegin = "tutorial_begin";
  static constexpr const char* EventTutorialComplete = "tutorial_complete";
  static constexpr const char* EventLevelUp = "level_up";
  static constexpr const char* EventScreenView = "screen_view";
  static constexpr const char* ParameterMethod = "method";
  static constexpr const char* ParameterItemId = "item_id";
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterScreenClass = "screen_class";
  static constexpr const char* ParameterScreenName = "screen_name";
};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, std::string> value;

  bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // True once the service is ready for the user id, the session and screen views; events
  // are handed over before that too.
  virtual const engine::IReadOnlyReactiveProperty<bool>& Initialized() const = 0;
  virtual void LogEvent(std::string_view name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserId(const std::string& user_id) = 0;
  virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
};

}  // namespace store
