#pragma once
// The built-in table of texts. Internal to the foundation.

#include <span>
#include <string_view>

namespace core::detail {

struct TermRow {
  std::string_view term;
  std::string_view english;
  std::string_view russian;
};

std::span<const TermRow> BuiltInTerms();

}  // namespace core::detail
