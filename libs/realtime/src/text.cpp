/*
 * Stores a text as one block, a header followed directly by its characters with no terminator; an
 * empty text allocates nothing.
 */
#include "ostrin/text.h"

#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace ostrin {

Text::Text(std::string_view text) {
  if (text.empty()) return;
  if (text.size() > UINT32_MAX) throw std::length_error("text longer than 4 GiB");
  void* memory = ::operator new(sizeof(Rep) + text.size());
  rep_ = new (memory) Rep{nullptr, {1}, static_cast<std::uint32_t>(text.size())};
  std::memcpy(static_cast<char*>(memory) + sizeof(Rep), text.data(), text.size());
}

// Placement new built the header, so its destructor is called by hand before the memory goes.
void Text::FreeHeap(Rep* rep) noexcept {
  rep->~Rep();
  ::operator delete(static_cast<void*>(rep));
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
  return out << text.View();
}

}  // namespace ostrin
