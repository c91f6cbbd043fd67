#pragma once
// Small text operations on UTF-8 strings. Any thread.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace core::utils {

// The first character upper-cased, the rest unchanged. Covers Latin, Greek and Cyrillic
// letters; other characters stay as they are. An empty text stays empty.
std::string CapitalizeFirst(std::string_view str);

// Consecutive pieces of `chunk_size` characters (code points, so a multi-byte character is
// never cut) from the start, the last one shorter; walked lazily. An empty text, or a chunk
// size below 1, yields nothing. The view refers to `str`, which must outlive it.
class SplitIntoChunks {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    Iterator() = default;
    std::string_view operator*() const { return text_.substr(begin_, end_ - begin_); }
    Iterator& operator++() {
      begin_ = end_;
      end_ = Advance(begin_);
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.begin_ == b.begin_; }

   private:
    friend class SplitIntoChunks;
    Iterator(std::string_view text, std::size_t chunk, std::size_t begin)
        : text_(text), chunk_(chunk), begin_(begin), end_(Advance(begin)) {}
    std::size_t Advance(std::size_t from) const;

    std::string_view text_;
    std::size_t chunk_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
  };

  SplitIntoChunks(std::string_view str, int chunk_size)
      : text_(chunk_size > 0 ? str : std::string_view()),
        chunk_(chunk_size > 0 ? static_cast<std::size_t>(chunk_size) : 0) {}

  Iterator begin() const { return Iterator(text_, chunk_, 0); }
  Iterator end() const { return Iterator(text_, chunk_, text_.size()); }

 private:
  std::string_view text_;
  std::size_t chunk_;
};

}  // namespace core::utils
