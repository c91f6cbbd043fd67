#pragma once
// Readable names of types for diagnostics: "int", "string", "List<int>", "float[]". Any thread.
//
// Built-in types use their short names; other types their unqualified name; a template lists
// the friendly names of its type arguments, and arrays (C arrays and std::vector) of T read
// "T[]".

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace core::utils {

namespace detail {
// The unqualified name of a type, without template arguments.
std::string ShortTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
struct FriendlyName {
  static std::string Get() { return detail::ShortTypeName(typeid(T)); }
};

#define TESSORIA_FRIENDLY(type, text)         \
  template <>                                 \
  struct FriendlyName<type> {                 \
    static std::string Get() { return text; } \
  };
TESSORIA_FRIENDLY(std::string, "string")
TESSORIA_FRIENDLY(std::string_view, "string")
TESSORIA_FRIENDLY(bool, "bool")
TESSORIA_FRIENDLY(std::uint8_t, "byte")
TESSORIA_FRIENDLY(char, "char")
TESSORIA_FRIENDLY(char16_t, "char")
TESSORIA_FRIENDLY(long double, "decimal")
TESSORIA_FRIENDLY(double, "double")
TESSORIA_FRIENDLY(std::int16_t, "short")
TESSORIA_FRIENDLY(std::int32_t, "int")
TESSORIA_FRIENDLY(std::int64_t, "long")
TESSORIA_FRIENDLY(std::int8_t, "sbyte")
TESSORIA_FRIENDLY(float, "float")
TESSORIA_FRIENDLY(std::uint16_t, "ushort")
TESSORIA_FRIENDLY(std::uint32_t, "uint")
TESSORIA_FRIENDLY(std::uint64_t, "ulong")
TESSORIA_FRIENDLY(void, "void")
#undef TESSORIA_FRIENDLY

template <class T, class A>
struct FriendlyName<std::vector<T, A>> {
  static std::string Get() { return FriendlyName<T>::Get() + "[]"; }
};
template <class T, std::size_t N>
struct FriendlyName<T[N]> {
  static std::string Get() { return FriendlyName<T>::Get() + "[]"; }
};
template <class T>
struct FriendlyName<T[]> {
  static std::string Get() { return FriendlyName<T>::Get() + "[]"; }
};
template <template <class...> class C, class... Args>
requires(sizeof...(Args) > 0) struct FriendlyName<C<Args...>> {
  static std::string Get() {
    std::string name = detail::ShortTypeName(typeid(C<Args...>)) + "<";
    bool first = true;
    ((name += (first ? "" : ", ") + FriendlyName<Args>::Get(), first = false), ...);
    return name + ">";
  }
};

template <class T>
std::string GetFriendlyName() {
  return FriendlyName<T>::Get();
}

}  // namespace core::utils
