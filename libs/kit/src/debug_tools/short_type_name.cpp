#include "kit/debug_tools/short_type_name.h"

#include "engine/type_name.h"

namespace core::debug_tools {

std::string ShortTypeName(const std::type_info& type) {
  const std::string full = engine::TypeName(type);
  // Namespaces end at the last "::" before any template arguments.
  const std::size_t arguments = full.find('<');
  const std::size_t scope =
      full.rfind("::", arguments == std::string::npos ? full.npos : arguments);
  return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace core::debug_tools
