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
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

void JsonLinesAnalytics::Login(const std::string& provider, bool success) {
  nlohmann::json line = {{"time", Now()}, {"event", "login"}};
  line["provider"] = provider;
  line["success"] = success;
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  if (!out) {
    engine::Log::Channel(engine::log_channels::kApp)
        .Warn("Cannot append the analytics event to {}", file_.string());
  }
}

}  // namespace app::stand_ins
