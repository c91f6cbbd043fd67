#pragma once
// Small operations on lists. Frame loop (plain containers, no locking).

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace core::utils {

namespace detail {
template <class Pred>
void RequirePredicate(const Pred& predicate) {
  if constexpr (std::is_constructible_v<bool, const Pred&>) {
    if (!static_cast<bool>(predicate)) throw std::invalid_argument("predicate");
  }
}
}  // namespace detail

// Grows the list with default values until it has an element at `index`, then sets it.
// A negative index changes nothing.
template <class T, class U>
void SafeInsert(std::vector<T>& list, int index, U&& item) {
  if (index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  if (list.size() <= at) list.resize(at + 1);
  list[at] = std::forward<U>(item);
}

// Index of the first element that satisfies the predicate, or -1. An empty predicate (a null
// function pointer or std::function) throws std::invalid_argument("predicate").
template <class T, class Pred>
int FindIndex(const std::vector<T>& list, const Pred& predicate) {
  detail::RequirePredicate(predicate);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (std::invoke(predicate, list[i])) return static_cast<int>(i);
  }
  return -1;
}

// The same, searching from the last element down.
template <class T, class Pred>
int FindIndexLast(const std::vector<T>& list, const Pred& predicate) {
  detail::RequirePredicate(predicate);
  for (std::size_t i = list.size(); i-- > 0;) {
    if (std::invoke(predicate, list[i])) return static_cast<int>(i);
  }
  return -1;
}

// Replaces the buffer's contents with the list's, reusing the buffer's storage.
template <class T>
std::vector<T>& ToBuffer(const std::vector<T>& list, std::vector<T>& buffer) {
  if (&list == &buffer) return buffer;
  buffer.clear();
  buffer.insert(buffer.end(), list.begin(), list.end());
  return buffer;
}

}  // namespace core::utils
