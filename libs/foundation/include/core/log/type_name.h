#pragma once
// Readable type names for log lines and error messages. Any thread.

#include <string>
#include <typeinfo>

namespace core {

// The demangled name of a type ("core::ResourceLocator<int>").
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace core
