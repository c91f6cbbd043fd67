#pragma once
// Readable C++ type names for error messages ("core::ISender", not "N4core7ISenderE").
// Any thread.

#include <string>
#include <typeinfo>

namespace engine {

std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine
