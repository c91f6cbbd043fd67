#pragma once
// The analytics service of the desktop build: every event is appended as one JSON line
// ({"time": ..., "event": ..., parameters...}) to a file in the data folder, where a person or
// a test can read what the client reported. The user id and the session time-out go to the
// log. A file that cannot be written is logged once; the client goes on. Frame loop only.

#include <filesystem>
#include <string>

#include "store/analytics/analytics_service.h"

namespace app::stand_ins {

class JsonLinesAnalytics final : public store::IAnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  const engine::IReadOnlyReactiveProperty<bool>& Initialized() const override {
    return initialized_;
  }
  void LogEvent(std::string_view name,
                const std::vector<store::AnalyticsParameter>& parameters) override;
  void SetUserId(const std::string& user_id) override;
  void SetSessionTimeout(std::chrono::seconds timeout) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  engine::ReactiveProperty<bool> initialized_{true};  // nothing to set up on the desktop
  bool write_failed_ = false;
};

}  // namespace app::stand_ins
