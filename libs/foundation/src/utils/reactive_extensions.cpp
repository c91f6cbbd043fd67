/*
 * Writes one info line to the "model" log channel: "label: text", or the label alone when text is
 * empty.
 */
#include "core/utils/reactive_extensions.h"

#include "engine/log.h"

namespace core::utils::detail {

void WriteTrackedLine(std::string_view label, std::string_view text) {
  std::string line(label);
  if (!text.empty()) {
    line += ": ";
    line += text;
  }
  engine::Log::Channel("model").Write(engine::LogLevel::kInfo, line);
}

}  // namespace core::utils::detail
