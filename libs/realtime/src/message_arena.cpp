#include "ostrin/message_arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ostrin {
namespace {

constexpr std::size_t kAlign = 8;
constexpr std::size_t kHeader = (sizeof(void*) + kAlign - 1) & ~(kAlign - 1);
// The first block: most of a typical message's tables and strings (about ten bytes of nodes per
// input byte), within limits.
constexpr std::size_t kFirstPerInputByte = 8;
constexpr std::size_t kMinBlock = 512;
constexpr std::size_t kMaxFirstBlock = 64 * 1024;
// A block never reaches further ahead than this many bytes per input byte left to read (the
// dearest value, an empty table of one byte, takes 64: a block is then at most half unused).
constexpr std::size_t kAheadPerInputByte = 32;

std::size_t RoundUp(std::size_t n) {
  return (n + kAlign - 1) & ~(kAlign - 1);
}

}  // namespace

MessageArena* MessageArena::Create(std::size_t input_bytes,
                                   const std::uint8_t* const* read_position,
                                   const std::uint8_t* input_end) {
  const std::size_t self = RoundUp(sizeof(MessageArena));
  const std::size_t room = std::clamp(input_bytes * kFirstPerInputByte, kMinBlock, kMaxFirstBlock);
  char* memory = static_cast<char*>(::operator new(self + room));
  auto* arena = new (memory) MessageArena();
  arena->cursor_ = memory + self;
  arena->limit_ = memory + self + room;
  arena->block_size_ = room;
  arena->read_position_ = read_position;
  arena->input_end_ = input_end;
  return arena;
}

char* MessageArena::NewBlock(std::size_t bytes) {
  char* memory = static_cast<char*>(::operator new(kHeader + bytes));
  auto* block = reinterpret_cast<Block*>(memory);
  block->next = blocks_;
  blocks_ = block;
  return memory + kHeader;
}

void* MessageArena::Grow(std::size_t bytes) {
  const std::size_t left =
      read_position_ == nullptr ? 0 : static_cast<std::size_t>(input_end_ - *read_position_);
  // A large request gets a block of its own, so the current block's rest is not wasted.
  if (bytes * 4 > block_size_) {
    Hold();
    return NewBlock(bytes);
  }
  const std::size_t size =
      std::max(bytes, std::min(block_size_ * 2, RoundUp(left * kAheadPerInputByte)));
  cursor_ = NewBlock(size);
  limit_ = cursor_ + size;
  block_size_ = size;
  void* p = cursor_;
  cursor_ += bytes;
  Hold();
  return p;
}

void MessageArena::Free() {
  for (Block* b = blocks_; b != nullptr;) {
    Block* next = b->next;
    ::operator delete(static_cast<void*>(b));
    b = next;
  }
  this->~MessageArena();
  ::operator delete(static_cast<void*>(this));
}

}  // namespace ostrin
