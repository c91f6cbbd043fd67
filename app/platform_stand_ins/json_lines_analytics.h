#pragma once
// The analytics service of the desktop build: every event is appended as one JSON line
// ({"time": ..., "event": ..., parameters...}) to a file in the data folder, where a person or
// a test can read what the client reported. Frame loop only.

#include <filesystem>
#include <string>

#include "accounts/services/login_analytics.h"

namespace app::stand_ins {

class JsonLinesAnalytics final : public accounts::ILoginAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  void Login(const std::string& provider, bool success) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace app::stand_ins
