#pragma once
// An immutable string of a Value. A decoded text keeps its bytes in its message's arena
// (message_arena.h), and each copy of it holds one reference to that arena; a text built by
// code owns a counted heap block. Either way a copy is one pointer and one count, and the
// empty text holds nothing. Reads as a std::string_view and compares with strings.
// Copies may be made and dropped on any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <string>
#include <string_view>

#include "ostrin/message_arena.h"

namespace ostrin {

class Text {
 public:
  Text() noexcept = default;
  // A heap copy of text.
  explicit Text(std::string_view text);
  Text(const Text& other) noexcept : rep_(other.rep_) { Retain(); }
  Text(Text&& other) noexcept : rep_(other.rep_) { other.rep_ = nullptr; }
  Text& operator=(const Text& other) noexcept {
    Text(other).Swap(*this);
    return *this;
  }
  Text& operator=(Text&& other) noexcept {
    Text(std::move(other)).Swap(*this);
    return *this;
  }
  ~Text() { Drop(); }

  std::string_view View() const noexcept {
    return rep_ == nullptr ? std::string_view() : std::string_view(Chars(), rep_->size);
  }
  operator std::string_view() const noexcept { return View(); }  // NOLINT
  operator std::string() const { return std::string(View()); }   // NOLINT
  std::string Str() const { return std::string(View()); }
  const char* data() const noexcept { return rep_ == nullptr ? "" : Chars(); }
  std::size_t size() const noexcept { return rep_ == nullptr ? 0 : rep_->size; }
  bool empty() const noexcept { return size() == 0; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }

  friend bool operator==(const Text& a, const Text& b) noexcept {
    return a.rep_ == b.rep_ || a.View() == b.View();
  }
  friend bool operator==(const Text& a, std::string_view b) noexcept { return a.View() == b; }
  friend bool operator==(const Text& a, const std::string& b) noexcept { return a.View() == b; }
  friend bool operator==(const Text& a, const char* b) noexcept { return a.View() == b; }

  void Swap(Text& other) noexcept { std::swap(rep_, other.rep_); }

 private:
  friend class ValueReader;

  // The header of a text's block; the characters follow it.
  struct Rep {
    MessageArena* arena;              // null: a counted heap block
    std::atomic<std::uint32_t> refs;  // heap blocks only
    std::uint32_t size;
  };
  static_assert(sizeof(Rep) == 16);

  // The reader's: size bytes of chars copied into arena (size > 0; the reader's lengths come
  // from a str32 at most, so they fit the header's 32 bits).
  static Text InArena(MessageArena* arena, const char* chars, std::size_t size) {
    void* memory = arena->Allocate((sizeof(Rep) + size + 7) & ~std::size_t{7});
    Text text;
    text.rep_ = new (memory) Rep{arena, {0}, static_cast<std::uint32_t>(size)};
    std::memcpy(static_cast<char*>(memory) + sizeof(Rep), chars, size);
    return text;
  }
  const char* Chars() const noexcept { return reinterpret_cast<const char*>(rep_ + 1); }
  void Retain() const noexcept {
    if (rep_ == nullptr) return;
    if (rep_->arena != nullptr) {
      rep_->arena->Retain();
    } else {
      rep_->refs.fetch_add(1, std::memory_order_relaxed);
    }
  }
  void Drop() noexcept {
    if (rep_ == nullptr) return;
    if (rep_->arena != nullptr) {
      rep_->arena->Release();
    } else if (rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      FreeHeap(rep_);
    }
  }
  static void FreeHeap(Rep* rep) noexcept;

  Rep* rep_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Text& text);

}  // namespace ostrin
