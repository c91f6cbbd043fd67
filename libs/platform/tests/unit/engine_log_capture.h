/*
 * Swaps in a log hook that appends each line to a list, and puts the previous hook back on
 * destruction. The list is static because the hook captures nothing, so objects alive together
 * would share it, and a new one empties it.
 */
#pragma once
// Test helper: collects the engine log hook's lines while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_log_hook.h"

namespace engine::testing {

class EngineLogLines {
 public:
  EngineLogLines() {
    Lines().clear();
    previous_ = SetEngineLogHook([](EngineLogSeverity severity, std::string_view line) {
      // Errors get the prefix "E " and other severities "W "; the text is copied because the view
      // belongs to the caller.
      Lines().push_back((severity == EngineLogSeverity::kError ? "E " : "W ") + std::string(line));
    });
  }
  ~EngineLogLines() { SetEngineLogHook(previous_); }
  EngineLogLines(const EngineLogLines&) = delete;
  EngineLogLines& operator=(const EngineLogLines&) = delete;

  const std::vector<std::string>& Get() const { return Lines(); }

 private:
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  EngineLogHook previous_;
};

}  // namespace engine::testing
