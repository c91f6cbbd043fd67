#pragma once
// The name of a class without its namespaces ("PlayerGlobalData" for
// core::PlayerGlobalData, "Countdown<core::Reward>" for core::Countdown<core::Reward>).
// Any thread.

#include <string>
#include <typeinfo>

namespace core::debug_tools {

std::string ShortTypeName(const std::type_info& type);

}  // namespace core::debug_tools
