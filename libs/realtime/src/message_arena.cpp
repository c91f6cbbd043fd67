#include "ostrin/message_arena.h"

#include <algorithm>
#include <atomic>
#include <bit>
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

// The first blocks of freed arenas, one kept per power of two of its size, for the next
// message of about that size: messages arrive one after another and of few sizes, so most
// arenas skip the heap (a large block's malloc and free are a good part of decoding a short
// message). Process-wide, taken and given back by atomic exchange, so an arena freed on
// another thread than the one that decodes is reused too; at most one block per class (under
// 128 KiB in all) stays held.
// Under AddressSanitizer every arena goes back to the heap, so that a part used after its
// message is gone is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepSpares = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepSpares = false;
#else
constexpr bool kKeepSpares = true;
#endif
#else
constexpr bool kKeepSpares = true;
#endif
constexpr int kClassCount = 8;  // kMinBlock (2^9) to kMaxFirstBlock (2^16)
std::atomic<void*> spare_blocks[kClassCount];

int ClassOf(std::size_t room) {
  return std::clamp(static_cast<int>(std::bit_width(room)) - 10, 0, kClassCount - 1);
}

}  // namespace

MessageArena* MessageArena::Create(std::size_t input_bytes,
                                   const std::uint8_t* const* read_position,
                                   const std::uint8_t* input_end, std::size_t budget) {
  const std::size_t self = RoundUp(sizeof(MessageArena));
  std::size_t room = std::clamp(input_bytes * kFirstPerInputByte, kMinBlock, kMaxFirstBlock);
  const int size_class = ClassOf(room);
  char* memory = nullptr;
  if (void* spare = kKeepSpares
                        ? spare_blocks[size_class].exchange(nullptr, std::memory_order_acquire)
                        : nullptr) {
    // Its first word holds the room it was made with: at least this message's within its class.
    const std::size_t spare_room = *static_cast<std::size_t*>(spare);
    if (spare_room >= room) {
      memory = static_cast<char*>(spare);
      room = spare_room;
    } else {
      GiveBack(spare, size_class);
    }
  }
  if (memory == nullptr) memory = static_cast<char*>(::operator new(self + room));
  auto* arena = new (memory) MessageArena();
  arena->cursor_ = memory + self;
  arena->limit_ = memory + self + room;
  arena->block_size_ = room;
  arena->first_room_ = room;
  arena->read_position_ = read_position;
  arena->input_end_ = input_end;
  arena->charged_ = self + room;
  arena->budget_ = std::max(budget, arena->charged_);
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
    Charge(kHeader + bytes);
    Hold();
    return NewBlock(bytes);
  }
  // Never more room ahead than the budget has left.
  const std::size_t unbudgeted = budget_ - std::min(budget_, charged_ + kHeader);
  const std::size_t size = std::max(
      bytes,
      std::min({block_size_ * 2, RoundUp(left * kAheadPerInputByte), unbudgeted & ~(kAlign - 1)}));
  Charge(kHeader + size);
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
  const std::size_t room = first_room_;
  this->~MessageArena();
  *reinterpret_cast<std::size_t*>(this) = room;
  GiveBack(this, ClassOf(room));
}

void MessageArena::GiveBack(void* first_block, int size_class) {
  if (!kKeepSpares) {
    ::operator delete(first_block);
    return;
  }
  void* replaced = spare_blocks[size_class].exchange(first_block, std::memory_order_acq_rel);
  if (replaced != nullptr) ::operator delete(replaced);
}

}  // namespace ostrin
