/*
 * Turns a type's mangled runtime name into readable form, keeping the mangled one when
 * __cxa_demangle fails.
 */
#include "core/log/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace core {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = (status == 0 && demangled) ? demangled : type.name();
  std::free(demangled);
  return result;
}

}  // namespace core
