/*
 * Turns each analytics event into one JSON object on its own line and appends it to the file,
 * while user id and session time-out are only logged.
 */
#include "platform_stand_ins/json_lines_analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace app::stand_ins {
namespace {

std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  // UTC, to agree with the literal Z in the format. The text takes 20 characters and a terminator,
  // within the 32 reserved.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kApp);
  return log;
}

}  // namespace

void JsonLinesAnalytics::LogEvent(std::string_view name,
                                  const std::vector<store::AnalyticsParameter>& parameters) {
  nlohmann::ordered_json line = {{"time", Now()}, {"event", name}};
  for (const store::AnalyticsParameter& parameter : parameters) {
    // A parameter called "time" or "event" replaces that field, as all share one object.
    std::visit([&](const auto& value) { line[parameter.name] = value; }, parameter.value);
  }
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  out.flush();
  // Checked after the flush, so that buffered write errors count too. Later events are still
  // tried, without another warning.
  if (!out && !write_failed_) {
    write_failed_ = true;
    Log().Warn("Cannot append analytics events to {}; the client goes on without them",
               file_.string());
  }
}

void JsonLinesAnalytics::SetUserId(const std::string& user_id) {
  Log().Info("Analytics user id: {}", user_id);
}

void JsonLinesAnalytics::SetSessionTimeout(std::chrono::seconds timeout) {
  Log().Info("Analytics session time-out: {} s", timeout.count());
}

}  // namespace app::stand_ins
