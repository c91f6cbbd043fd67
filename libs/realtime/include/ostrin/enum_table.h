#pragma once
// One table per enumeration: OSTRIN_ENUM(Name, Underlying, LIST) declares `enum class Name` from
// LIST(X), a list of X(enumerator, value) entries, and `ToString(Name)` giving the enumerator's
// name for logs (empty for a value outside the table). Any thread.

#include <string_view>

#define OSTRIN_ENUM_ENUMERATOR_(name, value) name = value,
#define OSTRIN_ENUM_NAME_CASE_(name, value) \
  case E::name:                             \
    return #name;

#define OSTRIN_ENUM(Name, Underlying, LIST)                       \
  enum class Name : Underlying { LIST(OSTRIN_ENUM_ENUMERATOR_) }; \
  constexpr std::string_view ToString(Name value) {               \
    using E = Name;                                               \
    switch (value) { LIST(OSTRIN_ENUM_NAME_CASE_) }               \
    return {};                                                    \
  }
