#pragma once
// Chooses the localisation table's language once, when the project-wide container starts:
// Russian for a Russian system, English for every other system language (other languages
// written in Cyrillic included). Frame loop only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/container.h"
#include "engine/host/system_info.h"
#include "engine/initializable.h"

namespace core {

class LanguageSetter final : public engine::IInitializable {
 public:
  static constexpr std::string_view Russian = "Russian";
  static constexpr std::string_view English = "English";

  using Inject = engine::Inject<engine::ISystemInfo>;
  explicit LanguageSetter(std::shared_ptr<engine::ISystemInfo> system_info)
      : system_info_(std::move(system_info)) {}

  void Initialize() override;

  std::string GetLanguageString() const;
  // The table's language for a system language's English name ("Russian", "Ukrainian").
  static std::string_view LanguageFor(std::string_view system_language);

 private:
  std::shared_ptr<engine::ISystemInfo> system_info_;
};

}  // namespace core
